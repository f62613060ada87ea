#pragma once

#include "database/layouts.h"
#include "database/make_tables.h"
#include "database/upgrade.h"

#include <string_view>

namespace korlith::test {

/// Makes in `folder` the database that a program of that structure version made, without rows but the
/// version row.
inline void makeDatabaseAt(table::Engine& engine, std::string_view folder, int version) {
    engine.files().makeFolder(folder);
    registerKeyFunctions(engine);
    table::Container container = table::Container::create(engine, containerPath(folder));
    for (const TableLayout& layout : projectTables()) {
        if (layout.since > version)
            continue;
        engine.create(tablePath(folder, layout.name), layout.structureAt(version), layout.ordersAt(version),
                      table::Sharing::Exclusive, containerName);
        container.addTable(layout.name);
    }
    updateStpm(engine, folder, versionText(version));
}

} // namespace korlith::test
