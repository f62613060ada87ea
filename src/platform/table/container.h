#pragma once

#include "platform/table/engine.h"

namespace korlith::table {

/// A database container (.DBC): itself a table, with a row for each member. Whoever has it open
/// exclusively has the database to themselves.
class Container {
public:
    static constexpr TextField OBJECTTYPE{"OBJECTTYPE", 10};
    static constexpr TextField OBJECTNAME{"OBJECTNAME", 128};

    /// Makes an empty container and opens it exclusively.
    static Container create(Engine& engine, std::string_view path);
    static Container open(Engine& engine, std::string_view path, Sharing sharing = Sharing::Shared);

    /// The names of the members whose object type is "Table", in upper case, as they were added.
    std::vector<std::string> tableNames() const;
    /// Nothing happens when the table is a member already.
    void addTable(std::string_view name);

private:
    explicit Container(Table members) : members_(std::move(members)) {}

    Table members_;
};

} // namespace korlith::table
