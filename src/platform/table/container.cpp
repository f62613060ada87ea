/*
 * Keeps the list of a database's members as rows of an ordinary table, so that listing them is a
 * walk over its rows and adding one is an append.
 */
#include "platform/table/container.h"

#include "platform/base/text.h"

#include <algorithm>

namespace korlith::table {

Container Container::create(Engine& engine, std::string_view path) {
    return Container(engine.create(path, Structure({OBJECTTYPE, OBJECTNAME})));
}

Container Container::open(Engine& engine, std::string_view path, Sharing sharing) {
    return Container(engine.open(path, sharing));
}

std::vector<std::string> Container::tableNames() const {
    std::vector<std::string> names;
    for (const Cursor& member : members_.rows()) {
        if (equalsIgnoringCase(member.trimmed(OBJECTTYPE), "Table"))
            names.push_back(upper(member.trimmed(OBJECTNAME)));
    }
    return names;
}

void Container::addTable(std::string_view name) {
    // Taken before the look-up, so that no other writer adds the same name in between. Both sides
    // are compared in upper case: "Stock" is not added beside "STOCK".
    const WriteLock lock(members_);
    if (std::ranges::count(tableNames(), upper(name)) == 0)
        members_.append(members_.blankRow().set(OBJECTTYPE, "Table").set(OBJECTNAME, name));
}

} // namespace korlith::table
