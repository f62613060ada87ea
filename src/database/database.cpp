/*
 * Opens a project folder and hands out its tables. The container is opened with the Database and
 * held as long as it lives, while each table is opened on first use and kept.
 */
#include "database/database.h"

#include "platform/os/path.h"

namespace korlith {

namespace {

// Works from a folder, not a Database, because the engine calls it with nothing else at hand.
std::string latestReason(table::Engine& engine, const std::string& folder, const DocumentKey& document) {
    const std::string path = tablePath(folder, "POPIV");
    return engine.open(path).findLast(POPIV::POPIV5, document.key())[POPIV::DRGRESE];
}

} // namespace

std::string containerPath(std::string_view folder) {
    return os::asFolder(folder) + containerName;
}

std::string tablePath(std::string_view folder, std::string_view name) {
    return os::asFolder(folder) + std::string(name) + ".DBF";
}

void registerKeyFunctions(table::Engine& engine) {
    engine.registerFunction({"GETLRESEBYDRGNO", POPIV::DRGRESE.width(),
                             [&engine](const std::string& folder, const std::vector<std::string>& arguments) {
                                 // The arguments are MADEBY and CLIENTDRG, in that order; at()
                                 // throws when one is lacking.
                                 return latestReason(engine, folder, {arguments.at(0), arguments.at(1)});
                             }});
}

Database::Database(table::Engine& engine, std::string_view folder)
    : engine_(&engine), folder_(os::asFolder(engine.files().fullPath(folder))),
      container_(table::Container::open(engine, containerPath(folder_))) {
    // Reached only once the container is open, so a project that cannot be opened keeps its
    // drafts.
    registerKeyFunctions(engine);
    engine.files().eraseDrafts(folder_);
}

table::Table Database::popin() const {
    // Every key of POPIN3 reads POPIV, which would otherwise be opened and closed for each.
    popiv();
    return opened(popin_, "POPIN");
}

table::Table Database::opened(table::Table& kept, std::string_view name) const {
    // When opening throws, `kept` stays empty and the next call tries again.
    if (!kept)
        kept = engine_->open(tablePath(folder_, name));
    return kept;
}

} // namespace korlith
