/*
 * Adds projects to the workstation's list, either one at a time or by searching a folder tree for
 * existing ones. `newProjectFolder` works out the folder for a new project and `addNewProject`
 * lists it once it proves unique. `addProjectsBelow` has `subFolderSearch` collect the matching
 * files in a work table, then reads each project's title from its header and lists the folders not
 * yet known. Its counts are turned into the user's summary by `report()`.
 */
#include "projects/new_project.h"

#include "core/file_helpers.h"
#include "platform/base/text.h"
#include "projects/project_list.h"

namespace korlith::projects {

namespace {

namespace TMPDIRS {
inline constexpr table::TextField FPATH{"FPATH", 240};
/// "N" while the folder waits to be searched.
inline constexpr table::TextField PROCESSED{"PROCESSED", 1};
// Ordering by `PROCESSED` lets the search find the next waiting folder by looking up "N".
inline constexpr table::Order TMPDIRS{"TMPDIRS", "PROCESSED"};
} // namespace TMPDIRS

/// Hidden entries, and those that lead elsewhere, are not searched.
bool isPassedOver(const os::FileInfo& entry) {
    // A link to a folder higher up could otherwise feed the same folders back into the queue.
    return entry.name.starts_with('.') || entry.isLink;
}

// The letters keep a fixed order and end in "A": a read-only executable gives "RXA", an ordinary
// file "A".
std::string attributes(const os::FileInfo& entry) {
    return std::string(entry.isReadOnly ? "R" : "") + (entry.isExecutable ? "X" : "") + "A";
}

} // namespace

// The base path must already end in a separator, as the name is joined straight on: "C:\DATA\" and
// a name of "P100" give "C:\DATA\P100\". When no name is left, the base path itself comes back,
// which `addNewProject` refuses.
std::string newProjectFolder(std::string_view basePath, std::string_view number) {
    const std::string name = trimRight(dosFile(padRight(number, 10)));
    return name.empty() ? std::string(basePath) : std::string(basePath) + name + "\\";
}

table::Cursor addNewProject(const table::Table& list, std::string_view basePath, std::string_view description,
                            std::string_view folder) {
    if (trimRight(folder) == trimRight(basePath))
        throw Refusal("You Must Specify a Unique Project Abbreviation");
    // Held over both checks and the append, so another workstation cannot list the same project in
    // between.
    const table::WriteLock lock(list);
    if (isListed(list, DTAFILES::DESC.padded(description)))
        throw Refusal("A Project with this Description Already Exists");
    if (holdsListedFolder(list, folder))
        throw Refusal("An Entry For This Project Already Exists");
    table::Row added(list.structure());
    added.set(DTAFILES::DESC, description).set(DTAFILES::PATH, folder);
    table::Cursor row = list.cursor(DTAFILES::DTAFILES);
    row.goTo(list.append(added));
    return row;
}

table::Table subFolderSearch(table::Engine& engine, std::string_view top, std::string_view mask,
                             std::string_view workFolder, const Progress& progress) {
    const os::FileSystem& fileSystem = engine.files();
    // Optional because the tables are created inside the `try` but used after it.
    std::optional<table::Table> found, waiting;
    try {
        found = engine.create(std::string(workFolder) + "TMPFILES.DBF",
                              table::Structure({TMPFILES::FULLNAME, TMPFILES::FILESIZE, TMPFILES::FILEDATE,
                                                TMPFILES::FILETIME, TMPFILES::FILEATTR},
                                               "The list of files found"),
                              {TMPFILES::TMPFILES}, table::Sharing::Work);
        waiting = engine.create(
            std::string(workFolder) + "TMPDIRS.DBF",
            table::Structure({TMPDIRS::FPATH, TMPDIRS::PROCESSED}, "The list of folders to search"),
            {TMPDIRS::TMPDIRS}, table::Sharing::Work);
    } catch (const Error&) {
        throw Refusal("Sorry - No Project Folders Found in specified location", "No Data");
    }
    const table::Table& files = *found;
    const table::Table& queue = *waiting;
    const auto enqueue = [&](std::string_view folder) {
        table::Row waiting(queue.structure());
        waiting.set(TMPDIRS::FPATH, folder).set(TMPDIRS::PROCESSED, "N");
        queue.append(waiting);
    };
    enqueue(top);
    // Works through a queue in a table instead of calling itself for each level. The lookup starts
    // afresh each time because the folder just handled has left the "N" group and its subfolders
    // have joined it.
    for (table::Cursor next = queue.find(TMPDIRS::TMPDIRS, "N"); next.onRow();
         next = queue.find(TMPDIRS::TMPDIRS, "N")) {
        // Subfolders are queued without a closing separator. `asFolder` supplies it, and the names
        // joined on below rely on it.
        const std::string folder = asFolder(next.trimmed(TMPDIRS::FPATH));
        progress("Checking..." + folder);
        for (const os::FileInfo& entry : fileSystem.list(folder, mask)) {
            if (entry.isFolder || isPassedOver(entry))
                continue;
            table::Row file(files.structure());
            file.set(TMPFILES::FULLNAME, folder + entry.name)
                .set(TMPFILES::FILESIZE, static_cast<int64_t>(entry.size))
                .set(TMPFILES::FILEDATE, entry.date)
                .set(TMPFILES::FILETIME, entry.time)
                .set(TMPFILES::FILEATTR, attributes(entry));
            files.append(file);
        }
        // Without this mark the next lookup would return the same folder and the loop would not
        // end.
        next.set(TMPDIRS::PROCESSED, "Y");
        // Listed again without the mask, since a subfolder's name need not match the pattern for
        // files.
        for (const os::FileInfo& entry : fileSystem.list(folder))
            if (entry.isFolder && !isPassedOver(entry))
                enqueue(folder + entry.name);
        progress("");
    }
    return files;
}

std::string ProjectSearch::report() const {
    // With 10 found, 2 without a header, 3 added and 4 already listed, the report gives 8 real
    // possibilities and 8 - 3 - 4 = 1 folder without data to add.
    const int real = found - withoutHeader;
    return "Located :" + std::to_string(real) + " 'Real' Possibilities." + CRLF +
           "ADDED :" + std::to_string(added) + " Project(s) to the list." + CRLF + std::to_string(listed) +
           " Project(s) were found, but already existed in the list." + CRLF +
           std::to_string(real - added - listed) + " Folder(s) without any data to add.";
}

ProjectSearch addProjectsBelow(table::Engine& engine, const table::Table& list, std::string_view top,
                               std::string_view workFolder, const Progress& progress) {
    ProjectSearch search;
    const table::Table found =
        subFolderSearch(engine, top, std::string(systemName) + ".DBC", workFolder, progress);
    search.found = static_cast<int>(found.rowCount());
    progress("Found " + padLeft(search.found, 10) + " Possibilities...");
    for (const table::Cursor& file : found.rows()) {
        const std::string folder = myPathAbove(file.trimmed(TMPFILES::FULLNAME));
        const std::string header = folder + "POPPJ.DBF";
        if (!engine.files().fileExists(header)) {
            ++search.withoutHeader;
            continue;
        }
        // Stays unset when the header cannot be opened or read, and becomes an empty string when
        // the table has no rows. Only the unset case is skipped; an empty title is still listed. A
        // skipped folder raises no count of its own, so it falls into the last figure of the
        // report.
        std::optional<std::string> title;
        attempt([&] {
            table::Cursor first = engine.open(header).cursor();
            title = first.first() ? first.trimmed(POPPJ::PROJTITLE) : std::string();
        });
        if (!title)
            continue;
        // Rows appended earlier in this run are in `list` too, so a folder that turns up twice is
        // added once and then counted as listed. Titles are not compared, unlike in
        // `addNewProject`.
        if (isFolderListed(list, folder)) {
            ++search.listed;
            continue;
        }
        ++search.added;
        progress("Adding " + trim(*title));
        table::Row added(list.structure());
        added.set(DTAFILES::DESC, *title).set(DTAFILES::PATH, folder);
        list.append(added);
    }
    return search;
}

} // namespace korlith::projects
