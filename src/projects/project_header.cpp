/*
 * Finds project headers, turns folder names and typed text into project numbers, and creates the
 * header of a new project. saveProjectHeader first refuses unsuitable numbers, then appends a
 * header built from the defaults, puts the number into the session, and last seeds companies and
 * settings. The seeding adds only rows that are missing, so existing ones keep their values.
 */
#include "projects/project_header.h"

#include "core/file_helpers.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/make_tables.h"
#include "platform/base/text.h"

namespace korlith::projects {

namespace {

/// The defaults' header row, with its logo, or a blank one.
table::Row headerFromDefaults(Session& session, const table::Structure& structure) {
    // Stays blank when there are no defaults or their table has no row.
    table::Row header(structure);
    const std::optional<std::string> defaults =
        findProjectDefaults(session.files, session.installation.whereAmI, "POPPJ");
    if (defaults) {
        attempt([&] {
            table::Cursor row = session.engine.open(*defaults).cursor();
            if (row.first())
                header.takeFrom(row);
        });
    }
    return header;
}

void seedCompany(const Database& db, std::string_view nameRef, const table::TextField& field,
                 std::string_view text) {
    const table::Table popnm = db.popnm();
    // Taken before the look-up, so that the test for the row and the append happen under one lock
    // and two users cannot both add it.
    const table::WriteLock lock(popnm);
    if (findCompany(db, nameRef).onRow())
        return;
    table::Row company(popnm.structure());
    company.set(POPNM::NAMEREF, nameRef).set(field, text);
    popnm.append(company);
}

// `value` fills in the new row and is used only when the key is not there yet.
void seedSetting(const Database& db, const CodeKey& key, const std::function<void(table::Row&)>& value) {
    const table::Table poppm = db.poppm();
    const table::WriteLock lock(poppm);
    if (!poppm.cursor(POPPM::POPPM).seekExact(key.key()))
        writeCode(db, key, value);
}

} // namespace

table::Cursor findHeader(const Database& db, std::string_view project) {
    table::Cursor header = db.poppj().cursor(POPPJ::POPPJ);
    if (project.empty())
        header.first();
    else
        header.seekExact(project);
    return header;
}

std::string proposedNumber(std::string_view dataLocation) {
    std::string folder(dataLocation);
    // "C:\JOBS\A100\" gives "A100". The root "C:\" becomes "C:", whose colon ends the search, and
    // gives an empty text.
    if (folder.ends_with('\\'))
        folder.pop_back();
    const size_t last = folder.find_last_of("\\:");
    return last == std::string::npos ? folder : folder.substr(last + 1);
}

std::string projectNumber(std::string_view typed) {
    // Trimmed first, so that trailing spaces are not turned into "_": "A 1/2 " becomes "A_1_2" and
    // five spaces. A blank text stays blank, which lets callers refuse it with isBlank.
    std::string number = trimRight(typed);
    for (char& letter : number) {
        if (std::string_view(" &/\\+.:*?\"<>|%").find(letter) != std::string_view::npos)
            letter = '_';
    }
    return padRight(number, POPPJ::PROJECTNO.width());
}

void saveProjectHeader(Session& session, std::string_view number, std::string_view title) {
    if (isBlank(number))
        throw Refusal("Project Must Be Entered");
    if (number.starts_with(printShop))
        throw Refusal("'COPYSHOP' is not allowed as a project name - it is used for Print Shop Requests");
    const Database& db = session.db();
    const table::Table poppj = db.poppj();
    {
        // Held from the duplicate test to the append, and released at the end of this block before
        // other tables are locked.
        const table::WriteLock lock(poppj);
        if (findHeader(db, number).onRow())
            throw Refusal("Project Already Exists");
        table::Row header = headerFromDefaults(session, poppj.structure());
        // Set after the defaults are taken over, because the defaults' row brings the number and
        // title of the project it was copied from.
        header.set(POPPJ::PROJECTNO, number).set(POPPJ::PROJTITLE, title);
        poppj.append(header);
    }
    session.project.project = trimRight(number);
    seedCompany(db, ownOrganisation, POPNM::NAME, title);
    seedCompany(db, printShop, POPNM::DESC, "Document Print Shop");
    const Project& project = session.project;
    seedSetting(db, "0TR", [](table::Row& row) { row.set(POPPM::DESCRIP, "Trans No."); });
    // The flags start from what the session holds at this moment.
    seedSetting(db, "0BK", [&](table::Row& row) { row.set(POPPM::FLAG, project.backupWarning); });
    seedSetting(db, "0OA", [&](table::Row& row) { row.set(POPPM::FLAG, project.inclAddr); });
    seedSetting(db, "0DT", [](table::Row& row) { row.set(POPPM::DESCRIP, "UK"); });
}

} // namespace korlith::projects
