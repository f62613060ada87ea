#include "core/report_jobs.h"

#include "database/company_lookups.h"
#include "database/text_helpers.h"

namespace korlith {
namespace {

std::string text(std::span<const table::Value> arguments, size_t place) {
    if (place >= arguments.size())
        throw std::out_of_range("too few arguments");
    return std::get<std::string>(arguments[place]);
}

/// The report logo of the open project's header; empty when it has none.
std::string projectLogo(const Session& session) {
    const table::Table header = session.db().poppj();
    table::Cursor row = header.find(POPPJ::POPPJ, session.project.project);
    if (!row)
        row.first();
    return row[POPPJ::LOGO];
}

} // namespace

std::string layoutFolder(const Session& session) {
    return session.installation.whereAmI + "layouts\\";
}

report::Job reportJob(const Session& session, std::string_view layout, table::Cursor rows,
                      std::string_view projectLayout) {
    const std::string folder = layoutFolder(session);
    const std::string own =
        session.project.dataLocation + std::string(projectLayout) + report::layoutExtension;
    const std::string path = !projectLayout.empty() && session.files.fileExists(own)
                                 ? own
                                 : folder + std::string(layout) + report::layoutExtension;
    return {.layout = report::Layout::load(session.files, path, folder),
            .rows = std::move(rows),
            .dateOrder = session.project.dateOrder,
            .variables = {{"PROJECT", session.project.project},
                          {"PROJTITLE", session.project.projTitle},
                          {"SYSTEMNAME", std::string(systemName)},
                          {"TODAY", session.clock.today()},
                          {"LOGO", projectLogo(session)}},
            .lookUps = {{"UNCODETEXT",
                         [](std::span<const table::Value> arguments) -> table::Value {
                             return uncodeText(text(arguments, 0));
                         }},
                        {"GETNAMEBYREF", [&session](std::span<const table::Value> arguments) -> table::Value {
                             return getNameByRef(session.db(), text(arguments, 0));
                         }}}};
}

} // namespace korlith
