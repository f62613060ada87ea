#pragma once

#include "platform/table/engine.h"

#include <functional>

// Three procedures run by hand, outside the normal working of the system, that bring data of another data
// folder into a project. The document and revision merges see rows marked as deleted on both sides: one in
// the target keeps its key out, and one in the source is merged as a live row. The whole-table copy copies
// only the live rows.

namespace korlith::maintenance {

/// Adds to the project in `target` the documents of `source`\POPIN.DBF that it lacks, their originators and
/// titles in upper case and their size "A1". The source table is only read. Answers how many were added.
int mergeDocuments(table::Engine& engine, std::string_view source, std::string_view target);

/// Adds to the project in `target` the revisions of `source`\POPIV.DBF that it lacks, each with its
/// originator in upper case, so that it finds its merged document, a new receipt number taken under the
/// table's lock, and nothing else but its number, revision and date of receipt, so that it awaits issue.
/// Rows without a revision are passed over. Answers how many were added.
int mergeRevisions(table::Engine& engine, std::string_view source, std::string_view target);

/// Replaces every table of the project `project` under `targetBase` that the same project under
/// `sourceBase` also has, in the order of the target's container; one line for each table, "NAME" and, for
/// one replaced, " Was [n] Now [m]". Every target table is had for sole use and every source table read
/// before any is emptied, so a table in use or unreadable stops the run with nothing changed. An Error for a
/// source that is the target.
std::vector<std::string> copyWholeTables(table::Engine& engine, std::string_view project,
                                         std::string_view sourceBase, std::string_view targetBase);

} // namespace korlith::maintenance
