/*
 * Gives one run exclusive hold of a project folder, in two forms. SoleUse opens the container and
 * the tables that exist, and can create more; HeldProject merely holds the files, apart from the
 * tables it is told to open, and can tell whether a file name is among them. Both take the project
 * lock before touching a table, turn os::InUse into ProjectInUse, and release their tables before
 * closeReleased() is called.
 */
#include "database/sole_use.h"

#include "platform/base/text.h"

namespace korlith {

SoleUse::SoleUse(table::Engine& engine, std::string_view folder, const std::string& inUseText,
                 bool remakesUnreadableIndexes)
    : engine_(engine), folder_(folder), lock_(engine.files(), folder),
      remakesUnreadableIndexes_(remakesUnreadableIndexes) {
    registerKeyFunctions(engine);
    try {
        openWhatExists();
    } catch (const os::InUse&) {
        // The destructor does not run after this throw, but lock_ is already complete, so its own
        // destructor still gives up the lock file.
        throw ProjectInUse(inUseText);
    }
}

/// Whatever is done with the folder next, such as replacing it, no file of it stays open here.
SoleUse::~SoleUse() {
    tables_.clear();
    container_.reset();
    // Called after the handles above are dropped, so that it finds them released. The lock
    // outlasts this body because members are destroyed after it.
    engine_.closeReleased();
}

void SoleUse::openWhatExists() {
    if (engine_.files().fileExists(containerPath(folder_)))
        container_ = table::Container::open(engine_, containerPath(folder_), table::Sharing::Exclusive);
    // A missing table is no error here; it simply gets no entry, and the caller decides whether to
    // create it.
    for (const TableLayout& layout : projectTables()) {
        const std::string path = tablePath(folder_, layout.name);
        if (engine_.files().fileExists(path))
            tables_[layout.name] = openTable(layout.name, path);
    }
}

/// An index file that cannot even be opened is erased, when asked, so that its orders can be built anew.
table::Table SoleUse::openTable(std::string_view name, const std::string& path) {
    try {
        return engine_.open(path, table::Sharing::Exclusive);
    } catch (const Error& error) {
        // The last four characters give way to the index ending, so a path ending in POPIN.DBF
        // becomes one ending in POPIN.CDX. Only an error whose text starts with that path and " is
        // damaged: " leads to erasing, so this test depends on the wording. Others are rethrown
        // unchanged, and os::InUse still reaches the constructor.
        const std::string index = path.substr(0, path.size() - 4) + ".CDX";
        if (!remakesUnreadableIndexes_ ||
            !std::string_view(error.what()).starts_with(index + " is damaged: "))
            throw;
        engine_.files().erase(index);
        // TableMaker starts its list of mended tables from these names, and completeOrders() adds
        // the orders that are lacking.
        remadeIndexes_.emplace_back(name);
        return engine_.open(path, table::Sharing::Exclusive);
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
    // One version governs both fields and orders. Whether the table belongs to that version at all
    // is not checked here.
    const table::Table made =
        engine_.create(tablePath(folder_, layout.name), layout.structureAt(version), layout.ordersAt(version),
                       table::Sharing::Exclusive, containerName);
    // Recorded before enrol(), which is given only the name.
    tables_[layout.name] = made;
    enrol(layout.name);
    return made;
}

HeldProject::HeldProject(table::Engine& engine, std::string_view folder, const std::string& inUseText,
                         std::initializer_list<std::string_view> opened)
    : engine_(engine), lock_(engine.files(), folder), folder_(folder) {
    registerKeyFunctions(engine);
    try {
        held_.push_back(engine.hold(containerPath(folder)));
        // Only what was really held or opened enters covered_; a file that is not there leaves an
        // unopened entry in held_ and is not covered.
        if (held_.back().isOpen())
            covered_.insert(upper(containerName));
        for (const TableLayout& layout : projectTables()) {
            const std::string path = tablePath(folder, layout.name);
            if (std::ranges::find(opened, layout.name) == opened.end()) {
                held_.push_back(engine.hold(path));
                if (!held_.back().isOpen())
                    continue;
            } else if (engine.files().fileExists(path)) {
                opened_[layout.name] = engine.open(path, table::Sharing::Exclusive);
            } else {
                continue;
            }
            covered_.insert(upper(std::string(layout.name)));
        }
    } catch (const os::InUse&) {
        throw ProjectInUse(inUseText);
    }
}

/// As SoleUse: the tables opened close for good.
HeldProject::~HeldProject() {
    opened_.clear();
    engine_.closeReleased();
}

bool HeldProject::covers(std::string_view fileName) const {
    const std::string name = upper(fileName);
    if (covered_.contains(name))
        return true;
    const size_t dot = name.rfind('.');
    const std::string_view ending = dot == std::string::npos ? "" : std::string_view(name).substr(dot);
    // Tables are listed without an ending, so "popin.cdx" is cut to "POPIN" and found, while
    // "popin.txt" is refused. A name with a folder in front does not match. Without a dot the
    // ending is empty, and the cut is never reached.
    return (ending == ".DBF" || ending == ".CDX" || ending == ".FPT") &&
           covered_.contains(name.substr(0, dot));
}

table::Table HeldProject::table(std::string_view name) const {
    // Only tables named in `opened` can be had here; one that is merely held raises this Error
    // too.
    if (!opened_.contains(name))
        throw Error("The table " + tablePath(folder_, name) + " is missing");
    return opened_.at(name);
}

} // namespace korlith
