/*
 * Prepares report runs: reportJob picks the layout file, loads it and bundles it with the rows,
 * the project's variables and the look-ups that layouts call by name. The variables, the logo
 * among them, are read while the job is built, whereas the look-ups query the database when they
 * are called. They hold the Session by reference, so it must outlive the job.
 */
#include "core/report_jobs.h"

#include "core/project_settings.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/text_helpers.h"

namespace korlith {
namespace {

using Arguments = std::span<const table::Value>;

/// What every layout may call: the company, code-list, revision and date texts that a printed row names by
/// its keys.
std::map<std::string, report::LookUp> sharedLookUps(const Session& session) {
    // The project's tables are reached when a row is printed: a run outside a project calls none of these.
    const auto byKey = [&session](std::string (*lookUp)(const Database&, std::string_view)) {
        // The function pointer is captured by value because the parameter is gone once byKey
        // returns; the session is captured by reference, so its database is asked for at each
        // call.
        return [&session, lookUp](Arguments in) -> table::Value {
            return lookUp(session.db(), report::textArgument(in, 0));
        };
    };
    // Copied into the date look-ups, so a job keeps the date order that the project had when the
    // job was built.
    const DateOrder order = session.project.dateOrder;
    return {
        {"UNCODETEXT", [](Arguments in) -> table::Value { return uncodeText(report::textArgument(in, 0)); }},
        {"GETNAMEBYREF", byKey(getNameByRef)},
        {"GETNMDESCBYREF", byKey(getNmDescByRef)},
        {"GETTELNOBYREF", byKey(getTelNoByRef)},
        {"GETFAXNOBYREF", byKey(getFaxNoByRef)},
        {"GETEMAILBYREF", byKey(getEmailByRef)},
        {"GETONELINEADDRESSBYREF", byKey(getOneLineAddressByRef)},
        {"GETALLDESC",
         [&session](Arguments in) -> table::Value {
             const std::string list = report::textArgument(in, 0);
             // The first character alone selects the code list; an empty argument answers with an
             // empty text, since it has no character to select by.
             return list.empty() ? std::string() : getAllDesc(session.db(), static_cast<CodeList>(list[0]));
         }},
        {"GETALLDRGRESE", byKey(getAllDrgRese)},
        {"GETCOMMENTSBYDOCNO", byKey(getCommentsByDocNo)},
        {"GETTRANSNOBYDOCNO", byKey(getTransNoByDocNo)},
        {"GETDRGNOBYDOCNO", byKey(getDrgNoByDocNo)},
        {"GETDOCNOBYDRGNOANDDATE",
         [&session](Arguments in) -> table::Value {
             return getDocNoByDrgNoAndDate(
                 session.db(), DocumentKey(report::textArgument(in, 0), report::textArgument(in, 1)),
                 report::argument<Date>(in, 2));
         }},
        {"ZDATE",
         [order](Arguments in) -> table::Value { return zDate(report::argument<Date>(in, 0), order); }},
        {"DTOCB",
         [order](Arguments in) -> table::Value { return dtocb(report::argument<Date>(in, 0), order); }},
        {"ACC_REJ", [](Arguments in) -> table::Value { return accRej(report::textArgument(in, 0)); }},
    };
}

/// The report logo of the open project's header; empty when it has none.
std::string projectLogo(const Session& session) {
    const table::Table header = session.db().poppj();
    // Searches with the number as stored, filling underscores included; the shortened form from
    // shownProjectNumber might not be found. When no header has that number, the first one
    // supplies the logo.
    table::Cursor row = header.find(POPPJ::POPPJ, session.project.project);
    if (!row)
        row.first();
    return row[POPPJ::LOGO];
}

} // namespace

std::string layoutFolder(const Session& session) {
    // The folder is joined on without a separator, so whereAmI has to end with one. The same holds
    // for dataLocation in reportJob.
    return session.installation.whereAmI + "layouts\\";
}

report::Job reportJob(const Session& session, std::string_view layout, table::Cursor rows,
                      std::string_view projectLayout) {
    const std::string folder = layoutFolder(session);
    const std::string own =
        session.project.dataLocation + std::string(projectLayout) + report::layoutExtension;
    // An empty projectLayout must be ruled out first, as the path would then consist of the folder
    // and the bare extension. A project layout that is named but not present falls back to the
    // installation's one.
    const std::string path = !projectLayout.empty() && session.files.fileExists(own)
                                 ? own
                                 : folder + std::string(layout) + report::layoutExtension;
    // The installation's folder is passed along even when the project's own layout is loaded. The
    // cursor is moved into the job, which from then on owns the position in the rows.
    return {.layout = report::Layout::load(session.files, path, folder),
            .rows = std::move(rows),
            .dateOrder = session.project.dateOrder,
            .variables = {{"PROJECT", shownProjectNumber(session.project.project)},
                          {"PROJTITLE", session.project.projTitle},
                          {"SYSTEMNAME", std::string(systemName)},
                          {"TODAY", session.clock.today()},
                          {"LOGO", projectLogo(session)}},
            .lookUps = sharedLookUps(session)};
}

} // namespace korlith
