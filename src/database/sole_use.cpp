#include "database/sole_use.h"

namespace korlith {

SoleUse::SoleUse(table::Engine& engine, std::string_view folder, const std::string& inUseText)
    : engine_(engine), folder_(folder), lock_(engine.files(), folder) {
    registerKeyFunctions(engine);
    try {
        openWhatExists();
    } catch (const os::InUse&) {
        throw ProjectInUse(inUseText);
    }
}

void SoleUse::openWhatExists() {
    if (engine_.files().fileExists(containerPath(folder_)))
        container_ = table::Container::open(engine_, containerPath(folder_), table::Sharing::Exclusive);
    for (const TableLayout& layout : projectTables()) {
        const std::string path = tablePath(folder_, layout.name);
        if (engine_.files().fileExists(path))
            tables_[layout.name] = engine_.open(path, table::Sharing::Exclusive);
    }
}

void SoleUse::createContainer() {
    container_ = table::Container::create(engine_, containerPath(folder_));
}

table::Table SoleUse::table(std::string_view name) const {
    if (!has(name))
        throw Error("The table " + tablePath(folder_, name) + " is missing");
    return tables_.at(name);
}

table::Table SoleUse::create(const TableLayout& layout, int version) {
    const table::Table made =
        engine_.create(tablePath(folder_, layout.name), layout.structureAt(version), layout.ordersAt(version),
                       table::Sharing::Exclusive, containerName);
    tables_[layout.name] = made;
    enrol(layout.name);
    return made;
}

} // namespace korlith
