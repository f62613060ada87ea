/*
 * Carries up to three base tables out of a project into free table files in a folder, and from
 * such files into another project. Both runs walk the same list, baseTables, whose entries hold
 * the messages, the rule for rows that stay with their project and the flag that says whether the
 * table was asked for. Each table succeeds or fails by itself: a problem is reported, the result
 * becomes false and the loop goes on. An import reads the copy, then the project's own rows, and
 * only then replaces anything.
 */
#include "maintenance/base_data.h"

#include "core/configuration.h"
#include "core/file_helpers.h"
#include "maintenance/back_up.h"
#include "platform/base/text.h"
#include "platform/table/engine.h"

namespace korlith::maintenance {
namespace {

// Compared with DESIGNATOR and CODE joined together, not with either field alone.
constexpr char versionRow[] = "0-1";
constexpr char ownOrganisation[] = "________";

bool isVersionRow(const table::Record& row) {
    return row[POPPM::DESIGNATOR] + row[POPPM::CODE] == versionRow;
}

/// One of the three tables, with its words.
struct BaseTable {
    const char* name;
    const char* exporting;
    const char* exportFailed;
    const char* importing;
    const char* notFound;
    /// Rows of the project's own that an import keeps and a copy's that it does not take.
    bool (*kept)(const table::Record& row);
    // Points at the caller's flag for this table. Import also compares it to recognise the header,
    // which has its own way of being replaced.
    bool BaseDataTables::*asked;
};

const BaseTable baseTables[] = {
    {"POPPJ", "Exporting Project Base Data", "Failed to Export Project Base Data",
     "Importing Project Base Data", "Project Base Data File Not Found (POPPJ)",
     [](const table::Record&) { return false; }, &BaseDataTables::header},
    {"POPPM", "Exporting General Defaults", "Failed to Export General Defaults", "Importing General Defaults",
     "General Defaults File Not Found (POPPM)", isVersionRow, &BaseDataTables::settings},
    {"POPNM", "Exporting Company Data...", "Failed to Export Company Data",
     "Importing Company and Recipient Details", "Company Details File Not Found (POPNM)",
     [](const table::Record& row) { return row[POPNM::NAMEREF] == ownOrganisation; },
     &BaseDataTables::companies},
};

// Folder and name are joined as they stand, so the folder must bring its own separator: "D:\COPY\"
// and "POPPM" give "D:\COPY\POPPM.DBF".
std::string tableFile(std::string_view folder, std::string_view name) {
    return std::string(folder) + std::string(name) + ".DBF";
}

/// The folder as the runs compare it, refused when it is the project's or lies inside it.
std::string checkedFolder(const Session& session, std::string_view folder, const char* same) {
    const std::string compared = folderAsCompared(folder);
    // An empty folder is let through here, so both callers must refuse it themselves.
    if (!compared.empty() && isWithinDataFolder(session, compared))
        throw Refusal(same, "Error");
    return compared;
}

void remember(Session& session, const std::string& folder) {
    session.installation.exportPath = folder;
    attempt([&] { updateIniFile(session); });
}

/// The live rows of a table, all of them read before anything is done with them.
std::vector<table::Row> liveRows(const table::Table& table) {
    std::vector<table::Row> rows;
    for (table::Cursor& row : table.rows())
        rows.emplace_back(row);
    return rows;
}

std::vector<table::Row> readRows(table::Engine& engine, const std::string& path) {
    // The rows are copies held in memory, so the copy's file need not stay open while the
    // project's table is changed.
    return liveRows(engine.open(path, table::Sharing::Shared));
}

/// The table as it was before a replacement that failed part-way.
void putBack(const table::Table& project, const std::vector<table::Row>& rows) {
    // Clearing first drops whatever part of the new rows had already been appended; without it
    // they would stand beside the old ones.
    project.clear();
    for (const table::Row& row : rows)
        project.append(row);
}

/// The project's rows of the table replaced with `rows`, keeping the project's own that `kept` names.
void replaceRows(const table::Table& project, const std::vector<table::Row>& rows,
                 bool (*kept)(const table::Record&)) {
    // The same rule is applied to both sides, so a kept row is neither lost nor doubled. With the
    // own organisation and 3 companies in the project, and an own organisation and 5 companies in
    // the copy, the table ends with 1 + 5 = 6 rows.
    for (table::Cursor& row : project.rows())
        if (!kept(row))
            row.remove();
    project.pack();
    for (const table::Row& row : rows)
        if (!kept(row))
            project.append(row);
}

/// The header takes the copy's rows, but keeps the project's number and title in its first.
void replaceHeader(const Session& session, const table::Table& header, const std::vector<table::Row>& rows) {
    table::Cursor first = header.cursor();
    // The title has to be read before the table is cleared; a header without rows falls back on
    // the title the session holds.
    const std::string title = first.first() ? first[POPPJ::PROJTITLE] : session.project.projTitle;
    header.clear();
    for (const table::Row& row : rows)
        header.append(row);
    // A copy without rows still leaves one blank row, so that the update below has a row to write
    // the number and title into.
    if (rows.empty())
        header.append(table::Row(header.structure()));
    // A fresh cursor is placed on the first of the new rows; the earlier one was positioned before
    // the table was cleared.
    table::Cursor own = header.cursor();
    own.first();
    own.update([&](table::Row& row) {
        row.set(POPPJ::PROJECTNO, session.project.project).set(POPPJ::PROJTITLE, title);
    });
}

} // namespace

bool exportBaseData(Session& session, std::string_view folder, const BaseDataTables& tables,
                    const BaseDataEvents& events) {
    const std::string target = checkedFolder(session, folder, "Current and Export Paths are the same!");
    // An empty folder names the current one, which is the project's.
    if (target.empty() || myFile(session.files, target + containerName))
        throw Refusal(std::string(systemName) + " Database Exists in Export Path", "Error");
    bool completed = true;
    for (const BaseTable& base : baseTables) {
        if (!(tables.*base.asked))
            continue;
        events.message(base.exporting);
        const bool written = attempt([&] {
            const table::Table source =
                session.engine.open(tablePath(session.project.dataLocation, base.name));
            session.engine.copy(source, tableFile(target, base.name), [&](const table::Record& row) {
                // Comparing the rule itself singles out the settings table, the only one filtered
                // on export. The own organisation is therefore written to the copy, and it is the
                // import that passes over it.
                return base.kept != isVersionRow || !isVersionRow(row);
            });
        });
        // The file must also be there afterwards, so a copy that ended without an error but left
        // no file is reported as failed.
        if (!written || !session.files.fileExists(tableFile(target, base.name))) {
            events.problem(base.exportFailed);
            completed = false;
        }
    }
    remember(session, target);
    return completed;
}

bool importBaseData(Session& session, std::string_view folder, const BaseDataTables& tables,
                    const BaseDataEvents& events) {
    const std::string source = checkedFolder(session, folder, "Current and Import Paths are the same!");
    if (source.empty())
        throw Refusal("Current and Import Paths are the same!", "Error");
    // The tables are opened for exclusive use below, which the session's own open tables would
    // prevent. The folder checks come first, so a refused import leaves the project open.
    session.closeDatabase();
    bool completed = true;
    for (const BaseTable& base : baseTables) {
        if (!(tables.*base.asked))
            continue;
        events.message(base.importing);
        if (!session.files.fileExists(tableFile(source, base.name))) {
            events.problem(base.notFound);
            completed = false;
            continue;
        }
        std::vector<table::Row> rows;
        // Reading the whole copy before opening the project's table means an unreadable copy costs
        // the project nothing.
        if (!attempt([&] { rows = readRows(session.engine, tableFile(source, base.name)); })) {
            events.problem(std::string("The copy ") + tableFile(source, base.name) +
                           " could not be read, so the project's table is unchanged.");
            completed = false;
            continue;
        }
        // Declared outside the try so that the exclusive hold lasts through reading, replacing
        // and, if need be, putting back; it ends with this pass of the loop.
        std::optional<table::Table> project;
        try {
            project = session.engine.open(tablePath(session.project.dataLocation, base.name),
                                          table::Sharing::Exclusive);
        } catch (const Error&) {
            events.problem(std::string("The table ") + base.name +
                           " is in use by another user, so it has not been imported.");
            completed = false;
            continue;
        }
        // The project's own rows are kept aside, so that a replacement cut short never leaves the table half
        // emptied.
        std::vector<table::Row> own;
        if (!attempt([&] { own = liveRows(*project); })) {
            events.problem(std::string("The table ") + base.name +
                           " could not be read, so it has not been imported.");
            completed = false;
            continue;
        }
        try {
            // The header cannot go through replaceRows, because its number and title are fields
            // inside a replaced row and not a row that could be kept.
            if (base.asked == &BaseDataTables::header)
                replaceHeader(session, *project, rows);
            else
                replaceRows(*project, rows, base.kept);
        } catch (const Error& failure) {
            // Putting back can fail for the same reason as the replacement, such as a full disk,
            // so its outcome decides which ending the message gets. Either way the run counts as
            // not completed.
            const bool undone = attempt([&] { putBack(*project, own); });
            events.problem(
                std::string("The table ") + base.name + " could not be written: " + failure.what() +
                (undone ? "\r\n\r\nIt has been left as it was."
                        : "\r\n\r\nIt could not be put back as it was: restore it from a back-up."));
            completed = false;
        }
    }
    remember(session, source);
    return completed;
}

} // namespace korlith::maintenance
