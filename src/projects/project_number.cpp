/*
 * Changes the number of the open project throughout its tables and, if the user agrees, renames
 * its data folder to match. checkNewNumber validates the typed number and returns the form that
 * changeProjectNumber expects. The change then rewrites the tables, updates the session, moves the
 * folder and repoints the workstation's project list, in that order. Each later step is optional:
 * when one is declined or fails, the rewritten number stays. The session's project number and data
 * location are updated along the way, so old values are copied before they are overwritten.
 */
#include "projects/project_number.h"

#include "core/file_helpers.h"
#include "database/layouts.h"
#include "database/sole_use.h"
#include "platform/base/text.h"
#include "projects/project_header.h"
#include "projects/project_list.h"

namespace korlith::projects {

namespace {

constexpr char inUseText[] = "The project is in use by another user, so its number cannot be changed.\r\n"
                             "Nothing has been changed.";

/// The text for a folder that could not be renamed, or lost its database on the way.
std::string notChangedText() {
    return std::string("Unable to change Data Location.") + CRLF + CRLF +
           "If you need to do this you will have to do it manually.";
}

/// The root of the folder's drive, which holds nothing of the project open.
std::string driveRoot(const os::FileSystem& files, std::string_view folder) {
    return myVolName(files, folder) + "\\";
}

// The folder has already moved when this runs, so a failure with the list is told to the user
// rather than passed on. A count of zero gets a message of its own.
void tellListOutcome(Session& session, std::string_view from, std::string_view to,
                     const NumberChangeEvents& events) {
    int repointed = 0;
    try {
        repointed = repointProjectList(session, from, to);
    } catch (const Error& failure) {
        events.tell("The data folder is now " + std::string(to) +
                        ", but this workstation's list of projects could not be changed:" + CRLF +
                        failure.what() + CRLF + CRLF +
                        "You will have to change the project's path on the list by hand.",
                    "Problem");
        return;
    }
    if (repointed == 0) {
        events.tell("The data folder is now " + std::string(to) + "." + CRLF +
                        "No project on this workstation's list was in the old folder.",
                    "Changed");
        return;
    }
    events.tell(std::string("Data Location Changed on this workstation for ") + systemName + " only." + CRLF +
                    "You must check other workstations manually.",
                "Changed");
}

} // namespace

std::string checkNewNumber(const Session& session, std::string_view typed) {
    // "ab 12" becomes "AB_12" and five spaces. The comparisons below rely on this padded form.
    const std::string number = projectNumber(upper(typed));
    if (isBlank(number))
        throw Refusal("Project Must Be Entered");
    if (number.starts_with(printShop))
        throw Refusal("'COPYSHOP' is not allowed as a project name - it is used for Print Shop Requests");
    // The session keeps the number without trailing spaces, so it is padded before comparing.
    if (number == POPPJ::PROJECTNO.padded(session.project.project))
        throw Refusal("Current and New Project Numbers are the same!");
    const std::string folder = upper(trimRight(session.project.dataLocation));
    if (!session.files.fileExists(containerPath(folder)))
        throw Refusal("Korlith Database Does Not Exist");
    if (findHeader(session.db(), number).onRow())
        throw Refusal("Project Already Exists");
    return number;
}

std::string renamedFolder(std::string_view dataLocation, std::string_view oldNumber,
                          std::string_view newNumber) {
    const std::string from = trimRight(oldNumber), to = trimRight(newNumber);
    // An empty result means that the folder keeps its name: the old number is not part of the
    // path, or the new one already is.
    if (from.empty() || !contains(dataLocation, from) || contains(upper(trimRight(dataLocation)), to))
        return {};
    // "C:\JOBS\A1\" with "A1" and "B2" gives "C:\JOBS\B2\". Every occurrence is replaced, in
    // parent folders too.
    return replaceAll(dataLocation, from, to);
}

void writeProjectNumber(Session& session, std::string_view number,
                        const std::function<void(std::string_view text)>& message) {
    // The session's own open tables would stand in the way of sole use, so they are closed first.
    session.closeDatabase();
    const SoleUse project(session.engine, session.project.dataLocation, inUseText);
    for (const TableLayout& layout : projectTables()) {
        if (!project.has(layout.name))
            continue;
        const table::Table table = project.table(layout.name);
        // Tables are picked by their actual structure: one without a text field PROJECTNO is
        // passed over.
        const std::optional<table::Field> field = table.structure().find("PROJECTNO");
        if (!field || field->type() != table::FieldType::Text)
            continue;
        message("Changing Project Number:" + std::string(layout.name));
        // Built with the width found in the table itself, which need not be that of the header's
        // field.
        const table::TextField projectNo(field->name(), field->width());
        const table::WriteLock lock(table);
        table::Cursor row = table.cursor();
        // Rows marked deleted are renumbered too, so that one brought back later does not carry
        // the old number.
        row.showDeleted(true);
        for (bool on = row.first(); on; on = row.next())
            row.set(projectNo, number);
    }
}

int repointProjectList(Session& session, std::string_view from, std::string_view to) {
    const std::string list = session.installation.docLocation + dtaFile + ".DBF";
    // Throws when the list is open elsewhere; tellListOutcome turns that into a message.
    const table::Table rows = session.engine.open(list, table::Sharing::Exclusive);
    const std::string old = upper(from);
    int repointed = 0;
    const table::WriteLock lock(rows);
    table::Cursor row = rows.cursor();
    for (bool on = row.first(); on; on = row.next()) {
        const std::string path = row.trimmed(DTAFILES::PATH);
        if (upper(path).starts_with(old)) {
            // The rest of the path is kept in its own letter case: from "C:\JOBS\A1\" to
            // "C:\JOBS\B2\", the row "c:\jobs\a1\Plans\" becomes "C:\JOBS\B2\Plans\".
            row.set(DTAFILES::PATH, std::string(to) + path.substr(old.size()));
            ++repointed;
        }
    }
    return repointed;
}

void changeProjectNumber(Session& session, std::string_view number, const NumberChangeEvents& events) {
    // Copied now because the session's number is replaced before renamedFolder needs the old one.
    const std::string oldNumber = session.project.project;
    events.message("Changing Project Number...");
    writeProjectNumber(session, number, events.message);
    session.project.project = trimRight(number);

    const std::string from = session.project.dataLocation;
    const std::string to = renamedFolder(from, oldNumber, number);
    os::FileSystem& files = session.files;
    // Without a new name, with the target already there or with the source gone, only the number
    // changes and the user is not asked.
    if (to.empty() || files.folderExists(to) || !files.folderExists(from))
        return;
    if (!events.ask(std::string("Attempt to Change Data Location:") + CRLF + "From:" + from + CRLF +
                        "To:" + to,
                    "Change Data Location"))
        return;
    session.closeDatabase();
    // Windows does not rename a folder that is a process's current folder, so the program steps
    // out to the drive's root first.
    files.setCurrentFolder(driveRoot(files, from));
    // On failure the session's data location still names the old folder.
    if (!attempt([&] { files.move(from, to); })) {
        events.tell(notChangedText(), "System Problem");
        return;
    }
    session.project.dataLocation = to;
    // Confirms that the database arrived with the folder before the project list is pointed at it.
    if (!files.fileExists(containerPath(to))) {
        events.tell(notChangedText(), "Problem");
        return;
    }
    tellListOutcome(session, from, to, events);
}

} // namespace korlith::projects
