#pragma once

#include "core/session.h"

// The import of a company list: a comma-separated file made outside the system, one company a line and no
// heading, whose columns are the first 17 fields of POPNM in their order, then the copy address and the
// finished mark. It is read into the work table TMPIMPT, reviewed there, and its ticked rows are written
// to the register.

namespace korlith::companies {

/// The work table of one import: the 19 columns of the file as texts, then the row's "Accept" tick.
namespace TMPIMPT {
inline constexpr table::TextField CC{"CC", 50};
/// Blank when the company still receives documents; otherwise the mark as the file gave it.
inline constexpr table::TextField FINISHED{"FINISHED", 4};
inline constexpr table::LogicalField FLAG{"FLAG"};

/// In byte order.
inline constexpr table::Order TMPIMPT{"TMPIMPT", "NAMEREF"};

const table::Structure& structure();
} // namespace TMPIMPT

/// The folder that the import screen starts from: the one remembered by the last import, else
/// "C:\$INCOMING\<project>\".
std::string importStartFolder(const Session& session);

/// Whether a finished mark of a company list means that the company receives nothing more. Blank, ".f.",
/// "f", "n", "no", "0" and "false" in any letter case, with blanks around them, mean that it does not.
bool readsAsFinished(std::string_view mark);

struct CompanyListRead {
    /// The companies taken into TMPIMPT.
    int located = 0;
    /// What names the lines left out because they cannot be whole records; empty when there are none.
    std::string brokenLines;
};

/// Reads the file at `path` into a new TMPIMPT in the temp folder, in reference order. The file is in the
/// code page or, as spreadsheets save it, in UTF-8; control characters read as blanks. References are
/// upper-cased; lines without one are dropped; values are cut to their columns' widths. A line that cannot
/// be a whole record gives no row, and is named. Every company that the register lacks is ticked. A file
/// that is missing, cannot be read, or has a line with a character that the code page lacks is turned down,
/// and no TMPIMPT is made.
CompanyListRead readCompanyList(const Session& session, std::string_view path);

/// The open TMPIMPT, which readCompanyList() made.
table::Table importTable(const Session& session);

struct ImportCount {
    int added = 0;
    /// Rows written over companies that were there already.
    int updated = 0;
};

/// Writes every ticked row of TMPIMPT to the register, in reference order: a company that is missing is
/// appended first. Its name, description, address, postcode, contact and position, telephone and fax
/// numbers, e-mail address and finished mark are written; all else the company keeps.
ImportCount importCompanies(const Session& session);

/// Remembers the folder in the settings row "1TP" for the next import, and in `memories.transPath`.
void rememberImportFolder(Session& session, std::string_view folder);

} // namespace korlith::companies
