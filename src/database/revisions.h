#pragma once

#include "database/database.h"

// The one way to write POPIV. A document's place in POPIN3 depends on its revisions, and these keep it
// current. Each locks POPIN and POPIV; a caller that holds a lock of its own must name both in it.

namespace korlith {

/// Appends a revision with the fields of `values` and the next receipt number, which it answers.
std::string addRevision(const Database& db, const table::Record& values);
/// As Cursor::update(), for a cursor on POPIV. `change` may also move the revision to another document,
/// which need not exist yet.
void changeRevision(const Database& db, table::Cursor& revision,
                    const std::function<void(table::Row&)>& change);
/// As Cursor::remove(), for a cursor on POPIV.
void deleteRevision(const Database& db, table::Cursor& revision);

} // namespace korlith
