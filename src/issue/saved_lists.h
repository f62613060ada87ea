#pragma once

#include "core/session.h"
#include "platform/base/progress.h"

// A saved issue list: a CSV file of revisions in the field order of POPIS, one line each, every line ended
// with CR LF. The project remembers the folder last used in POPPM 1IL.

namespace korlith::issue {

/// The folder last used for a saved list, or the project's own "IssueLists" folder.
std::string savedListFolder(const Session& session);
/// Remembers the folder, upper case and ending with "\", for every workstation of the project.
void rememberListFolder(const Database& db, std::string_view folder);

/// A chosen file's name without its folder, and without ".CSV" when it ends so.
std::string listName(std::string_view path);
/// The folder of a chosen file, up to and including its last "\" or ":".
std::string listFolder(std::string_view path);
/// The file of a name in a folder: the folder, upper-cased and without trailing blanks, the name and ".CSV".
std::string listPath(std::string_view folder, std::string_view name);

/// One line of the file for a row of the layout of POPIS. Texts lose their trailing blanks, except `whole`.
std::string savedListLine(const table::Record& row, const table::TextField* whole = nullptr);
/// Writes the ticked rows of the pick list in its order, taking the place of any file there only once the
/// whole list is written. A failure to write throws and leaves any earlier file as it was.
void saveIssueList(const os::FileSystem& files, std::string_view path, const table::Table& pickList);

/// Writes one line for each document picked in the register (TMPPICK, in its order), at its latest revision:
/// a document without one has an empty revision and a receipt number of eight blanks. Replaces any file there
/// only once the whole list is written.
void saveDocumentList(const Database& db, const os::FileSystem& files, std::string_view path,
                      const table::Table& picked);

enum class RestoreOption { SavedRevisions = 1, CurrentRevisions = 2 };

struct ListRestored {
    /// The rows restored, each ticked.
    int picked = 0;
    /// What names the lines left out because they cannot be whole records; empty when there are none.
    std::string brokenLines;
};

/// Reads the saved list at `path` into the pick list a line at a time, in bounded memory: one row for each
/// document, the first of its lines in the pick list's order, at the revision saved or at its latest one,
/// ticked and taken from the register; rows that match no revision are left out (marked deleted), so that
/// a heading, or a file that is no saved list at all, restores nothing of itself. The rows already in the
/// pick list stay as they were.
ListRestored restoreIssueList(const Database& db, const os::FileSystem& files, std::string_view path,
                              const table::Table& pickList, RestoreOption option,
                              const Progress& progress = silently);

} // namespace korlith::issue
