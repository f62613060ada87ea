/*
 * Copies a project's header and its coded settings rows from the database into the Project that
 * the rest of the program reads. One code row often serves several settings through its flag,
 * description, comment and notes. The Session overload loads first and then hands the date order
 * to the desktop. isBackupOverdue relies on the flag and date order loaded here, so the project
 * must be loaded before it is asked.
 */
#include "core/project_settings.h"

#include "core/file_helpers.h"
#include "core/passwords.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace korlith {

namespace {

/// The web store's root: three folders above the address of the project's stored attachments.
std::string storeRoot(const std::string& attachments) {
    if (attachments.empty())
        return {};
    return myPathAbove(myPathAbove(myPathAbove(attachments)));
}

} // namespace

std::string shownProjectNumber(std::string_view number) {
    const std::string stored = trimRight(number);
    // Only a number that fills the whole field can have been padded: "AB12______" is shown as
    // "AB12", but the shorter "AB12_" keeps its underscore. A number made of underscores alone is
    // left as it is, as nothing would remain of it.
    if (stored.size() < POPPJ::PROJECTNO.width() || !stored.ends_with('_'))
        return stored;
    const size_t last = stored.find_last_not_of('_');
    return last == std::string::npos ? stored : stored.substr(0, last + 1);
}

std::string loadInhibitDays(const Database& db) {
    const std::string days = getDescByRef(db, "0-2");
    return isBlank(days) ? "SAT,SUN," : days;
}

void loadProjectSettings(const Database& db, const Installation& installation, Project& project,
                         const table::Record* header) {
    // The settings are read as one step, so that a file server is asked once whether the codes changed.
    const table::ReadBatch batch(db.engine());
    // A null header means that the caller stands on no row, and the first one in the table is
    // taken.
    if (header) {
        project.project = (*header)[POPPJ::PROJECTNO];
        project.projTitle = (*header)[POPPJ::PROJTITLE];
    } else {
        table::Cursor first = db.poppj().cursor();
        first.first();
        project.project = first[POPPJ::PROJECTNO];
        project.projTitle = first[POPPJ::PROJTITLE];
    }

    project.inhibitDays = loadInhibitDays(db);
    project.backupWarning = getFlagByRef(db, "0BK");
    project.inclAddr = getFlagByRef(db, "0OA");
    project.fullDist = getFlagByRef(db, "0FD");
    project.allStatus = getFlagByRef(db, "0AS");
    project.sameDayDist = getFlagByRef(db, "0SD");
    project.matrixDist = getFlagByRef(db, "0MX");
    project.wwwLink = getFlagByRef(db, "0BP");
    project.localBasePath = getCommentByRef(db, "0BP");
    project.wwwBasePath = getNotesByRef(db, "0BP");
    project.wwwUserName = getCommentByRef(db, "1WQ");
    project.wwwPassword = openPassword(installation, getNotesByRef(db, "1WQ"));
    project.wwwProxyUser = getCommentByRef(db, "2WQ");
    project.wwwProxyPassword = openPassword(installation, getNotesByRef(db, "2WQ"));
    project.wwwProxyName = getCommentByRef(db, "3WQ");
    project.wwwProxyBypass = getNotesByRef(db, "3WQ");
    project.wwwProjCode = getCommentByRef(db, "4WQ");
    // Derived from wwwBasePath, so it must stay below the line that loads that.
    project.tessivo = storeRoot(project.wwwBasePath);

    // Any text that does not begin with "US", a blank one included, means day before month.
    project.dateOrder =
        getDescByRef(db, "0DT").starts_with("US") ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

void loadProjectSettings(Session& session, const table::Record* header) {
    loadProjectSettings(session.db(), session.installation, session.project, header);
    // Must follow the load; before it, the desktop would get the order of the project loaded
    // previously.
    session.desktop.dateOrder = session.project.dateOrder;
}

bool isBackupOverdue(const Database& db, const Project& project, Date today) {
    if (!project.backupWarning)
        return false;
    // The row "0BK" holds both the wish for a warning, in its flag, and the date of the last
    // back-up, in its description. Exactly seven days is still in time: on the 15th, a back-up of
    // the 8th gives no warning, one of the 7th does.
    const Date lastBackup = Date::fromText(trimRight(getDescByRef(db, "0BK")), project.dateOrder);
    return lastBackup < today - 7;
}

} // namespace korlith
