#pragma once

#include "core/session.h"

// The documents of a saved issue list, at the revisions that the list holds or at each document's current
// revision. The list is a file that the issue screens wrote; this report only reads it.

namespace korlith::reports {

enum class ListRevisions { AsSaved = 1, Current = 2 };

/// The order of the report: by document, the lines of one document as the file has them.
inline constexpr table::Order savedListOrder{"TMPIS1", "MADEBY+CLIENTDRG"};

/// Makes TMPIS1 anew, empty, in the layout of POPIS with its order on MADEBY+CLIENTDRG+REVNO.
table::Table createSavedListTable(const Session& session);

struct SavedListLoaded {
    /// The rows kept.
    size_t kept = 0;
    /// What names the lines left out because they cannot be whole records; empty when there are none.
    std::string brokenLines;
};

/// Empties the pick list and fills it with a row for each line of the saved list, holding the revision
/// that the option chooses: originator, number, revision, receipt number and reason received. Lines whose
/// revision is not found are left out; two lines of one document are both kept. The list's order then
/// becomes MADEBY+CLIENTDRG, the file's order within a document. The file is read a line at a time, and
/// any file is read so: a heading, or a file that is no saved list, lists nothing of itself. A Refusal
/// when the file is missing or cannot be opened, with the pick list left as it was.
SavedListLoaded loadSavedList(const Session& session, const table::Table& pickList, const std::string& path,
                              ListRevisions option);

/// The pick list's rows as the spreadsheet export holds them, in TMPEXPT, in the list's order.
table::Table savedListExport(const Session& session, const table::Table& pickList);

} // namespace korlith::reports
