/*
 * Answers questions about the workstation's project list and stores edits to its rows. Folder
 * tests walk every row and ignore letter case, whereas descriptions are looked up through the
 * list's order. saveListRow makes its checks before it writes, so a refused edit leaves the row as
 * it was.
 */
#include "projects/project_list.h"

#include "platform/base/text.h"

namespace korlith::projects {

const table::Structure& DTAFILES::structure() {
    static const table::Structure structure({DESC, PATH}, "The list of projects");
    return structure;
}

bool isListed(const table::Table& list, std::string_view description) {
    return list.cursor(DTAFILES::DTAFILES).seekExact(description);
}

bool isFolderListed(const table::Table& list, std::string_view folder) {
    const std::string wanted = trimRight(folder);
    for (const table::Cursor& row : list.rows())
        if (equalsIgnoringCase(row.trimmed(DTAFILES::PATH), wanted))
            return true;
    return false;
}

bool holdsListedFolder(const table::Table& list, std::string_view folder) {
    const std::string wanted = upper(trimRight(folder));
    // Every path starts with an empty text, so an empty folder is ruled out explicitly.
    for (const table::Cursor& row : list.rows())
        if (!wanted.empty() && upper(row.view(DTAFILES::PATH)).starts_with(wanted))
            return true;
    return false;
}

std::string listedPath(std::string_view typed) {
    std::string path = trimRight(typed);
    // "C:\JOBS" becomes "C:\JOBS\", while "C:" and "C:\JOBS\" stay as they are.
    if (!path.empty() && !path.ends_with(':') && !path.ends_with('\\'))
        path += '\\';
    return path;
}

void saveListRow(table::Cursor& row, std::string_view description, std::string_view path) {
    // Compared in capitals and by its beginning, so "<new database> 2" is turned down as well.
    if (upper(description).starts_with(newDatabase))
        throw Refusal("You must change the description to something more meaningful!", "Error", "Desc");
    const std::string drive = upper(trim(path).substr(0, 2));
    if (drive == "A:" || drive == "B:") {
        throw Refusal(std::string(systemName) +
                          " will not allow a project to be created on either an A: or B: drive" + CRLF +
                          CRLF + "This is because it will be too slow, and very limited in size" + CRLF +
                          CRLF + "Select another location and retry",
                      "Problem");
    }
    // With no current row nothing is stored and nothing is reported, though the checks above still
    // apply.
    if (!row.onRow())
        return;
    const std::string described = DTAFILES::DESC.padded(description);
    // Both sides are at the field's full width. The duplicate test runs only for a changed
    // description, since an unchanged one would find its own row.
    if (described != row[DTAFILES::DESC]) {
        if (isListed(row.table(), described))
            throw Refusal("Sorry a project with this description Already Exists", "Error", "Desc");
        row.update(
            [&](table::Row& edited) { edited.set(DTAFILES::DESC, described).set(DTAFILES::PATH, path); });
    } else {
        row.set(DTAFILES::PATH, path);
    }
}

bool findProject(table::Cursor& row, bool fromCurrent, Match match, std::string_view text,
                 const std::function<void(int tested)>& progress) {
    const std::string target = trim(text);
    // The copy does the walking and `row` is assigned only on a match, so a failed search does not
    // assign a new position to the caller's cursor.
    table::Cursor search = row;
    search.setOrder(DTAFILES::DTAFILES);
    if (!fromCurrent || !search.onRow())
        search.first();
    else if (worksOut(match, target, search.view(DTAFILES::DESC)))
        search.next();
    for (int tested = 0; search.onRow(); ++tested, search.next()) {
        progress(tested);
        if (worksOut(match, target, search.view(DTAFILES::DESC))) {
            row = search;
            return true;
        }
    }
    return false;
}

} // namespace korlith::projects
