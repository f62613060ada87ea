#include "core/work_tables.h"

namespace korlith {

table::Table createWorkTable(const Session& session, std::string_view name, const table::Structure& structure,
                             const std::vector<table::Order>& orders) {
    return session.engine.create(tablePath(session.installation.tempDir, name), structure, orders,
                                 table::Sharing::Work);
}

table::Table openWorkTable(const Session& session, std::string_view name) {
    return session.engine.open(tablePath(session.installation.tempDir, name), table::Sharing::Work);
}

} // namespace korlith
