/*
 * Copies three tables of the open project into the program folder, driven by a short list of name,
 * source table and row filter. A copy that fails does not stop the ones after it; the failures are
 * raised together as one Error at the end.
 */
#include "projects/project_defaults.h"

#include "platform/base/text.h"

namespace korlith::projects {

void saveProjectDefaults(const Session& session) {
    const Database& db = session.db();
    const std::string& folder = session.installation.whereAmI;
    const table::Filter companies = [](const table::Record& row) {
        return row[POPNM::NAMEREF] != ownOrganisation;
    };
    const std::vector<std::tuple<std::string_view, table::Table, table::Filter>> copies = {
        {"POPNM", db.popnm(), companies},
        {"POPPJ", db.poppj(), {}},
        {"POPPM", db.poppm(), {}},
    };
    std::vector<std::string> failures;
    for (const auto& [name, table, filter] : copies) {
        try {
            session.engine.copy(table, tablePath(folder, name), filter);
        } catch (const Error& failure) {
            // Anything thrown that is not an Error leaves the loop at once.
            failures.push_back(failure.what());
        }
    }
    if (!failures.empty()) {
        throw Error("The project settings could not all be saved as defaults for new projects:" +
                    std::string(CRLF) + join(failures, CRLF));
    }
}

} // namespace korlith::projects
