#pragma once

#include "core/session.h"

// The workstation's list of projects: the table DTAFILES of the database POPFILES.DBC in the project-list
// folder.

namespace korlith::projects {

namespace DTAFILES {
inline constexpr table::TextField DESC{"DESC", 60};
/// The project's folder, ending in "\"; empty on a row not yet completed.
inline constexpr table::TextField PATH{"PATH", 250};

inline constexpr table::Order DTAFILES{"DTAFILES", "DESC"};

const table::Structure& structure();
} // namespace DTAFILES

/// The description of a row added by hand and not yet described.
inline constexpr char newDatabase[] = "<NEW DATABASE>";

/// Opens the list, made when missing, and packed and re-indexed when nobody else has it open. Ends the
/// program, after saying why, when the project-list folder or the list cannot be had.
table::Table openProjectList(Session& session);

/// Whether a row of the list has exactly that description.
bool isListed(const table::Table& list, std::string_view description);
/// Whether a row's path is that very folder, whatever the letter case.
bool isFolderListed(const table::Table& list, std::string_view folder);
/// Whether a row's path is that folder or one inside it.
bool holdsListedFolder(const table::Table& list, std::string_view folder);

/// A path as the list keeps it: ending in "\" unless it is empty or ends in ":".
std::string listedPath(std::string_view typed);

/// Stores the edited description and path in the cursor's row, or turns them down.
void saveListRow(table::Cursor& row, std::string_view description, std::string_view path);

/// The first row from `row` on, in the list's order, whose description matches; the row itself is passed
/// over when it matches and `fromCurrent` is set. `progress` is told how many rows were tested.
bool findProject(table::Cursor& row, bool fromCurrent, Match match, std::string_view text,
                 const std::function<void(int tested)>& progress);

} // namespace korlith::projects
