#pragma once

#include "database/database.h"
#include "database/layouts.h"
#include "database/project_lock.h"

#include <map>
#include <set>

namespace korlith {

/// A project taken for creation, packing or upgrade. The lock, the container and every table are had before
/// the work starts, so that a project which turns out to be in use is left as it was.
class SoleUse {
public:
    /// CannotLock, or ProjectInUse with `inUseText`. With `remakesUnreadableIndexes`, a table whose index
    /// file is too damaged to be opened is opened without it, and left without orders.
    SoleUse(table::Engine& engine, std::string_view folder, const std::string& inUseText,
            bool remakesUnreadableIndexes = false);
    SoleUse(const SoleUse&) = delete;
    ~SoleUse();

    bool hasContainer() const { return container_.has_value(); }
    void createContainer();

    bool has(std::string_view tableName) const { return tables_.contains(tableName); }
    /// An Error when the table's file is missing.
    table::Table table(std::string_view name) const;
    /// Makes an empty table as that version has it, as a member of the container.
    table::Table create(const TableLayout& layout, int version);
    /// Makes a table that is there a member of the container.
    void enrol(std::string_view tableName) { container_.value().addTable(tableName); }
    /// The tables whose index files were erased as unreadable.
    const std::vector<std::string>& remadeIndexes() const { return remadeIndexes_; }

private:
    void openWhatExists();
    table::Table openTable(std::string_view name, const std::string& path);

    table::Engine& engine_;
    std::string folder_;
    ProjectLock lock_;
    std::optional<table::Container> container_;
    std::map<std::string_view, table::Table> tables_;
    bool remakesUnreadableIndexes_;
    std::vector<std::string> remadeIndexes_;
};

/// A project held so that nobody else can have it, for copying or replacing its files: the lock, and the
/// container and every table kept from others as SoleUse keeps them, without reading them. Only the tables
/// named in `opened` are opened, exclusively, for the run to work with.
class HeldProject {
public:
    /// CannotLock, or ProjectInUse with `inUseText`.
    HeldProject(table::Engine& engine, std::string_view folder, const std::string& inUseText,
                std::initializer_list<std::string_view> opened = {});
    HeldProject(const HeldProject&) = delete;
    ~HeldProject();

    /// One of the tables named when the project was held; an Error when its file is missing.
    table::Table table(std::string_view name) const;
    /// Whether nobody else can have the file of that name in the project's folder while this lasts: the
    /// container, or the rows, index or memos of a table held or opened (a table's other files are opened
    /// only by one that has its rows).
    bool covers(std::string_view fileName) const;

private:
    table::Engine& engine_;
    ProjectLock lock_;
    std::vector<os::File> held_;
    std::string folder_;
    std::map<std::string_view, table::Table> opened_;
    /// The names of the container and of the tables held or opened, in capitals, without their endings.
    std::set<std::string> covered_;
};

} // namespace korlith
