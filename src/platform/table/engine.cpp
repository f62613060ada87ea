/*
 * Opens, makes, copies and erases tables, keeping one OpenTable for a file even when it is asked
 * for under several names. open() looks for it by name, then among the released tables, and at
 * last by the identity of the file it has just opened. Each opening is counted by a Use, which
 * lives as long as the handles that came of it. When a Use ends and the table is released, its
 * files may stay open in released_ until it is reclaimed, forgotten or pushed out by newer ones.
 */
#include "platform/table/engine.h"

#include "platform/table/storage/draft.h"
#include "platform/table/storage/open_table.h"
#include "platform/table/storage/table_files.h"

#include <cerrno>

namespace korlith::table {

using storage::OpenTable;

namespace {

/// The most tables that stay released with their files open; the oldest close first.
constexpr size_t mostReleased = 24;

} // namespace

/// Keeps a table open in one way for as long as the handles and cursors that came of one opening live.
class Engine::Use {
public:
    Use(Engine& engine, std::shared_ptr<OpenTable> table, Sharing sharing)
        : engine_(engine), table_(std::move(table)), sharing_(sharing) {
        // If this throws, the destructor does not run, so endUse() is not called for a use that
        // never began.
        table_->beginUse(sharing_);
    }
    Use(const Use&) = delete;
    ~Use() {
        table_->endUse(sharing_);
        if (table_->release())
            engine_.keepReleased(table_);
    }

private:
    Engine& engine_;
    std::shared_ptr<OpenTable> table_;
    Sharing sharing_;
};

Engine::Engine(os::FileSystem& files, EngineLimits limits)
    : workspace_(std::make_unique<storage::Workspace>(*this, files, limits)) {}

// Defined here, where Workspace and OpenTable are complete types, as destroying the members
// requires.
Engine::~Engine() = default;

os::FileSystem& Engine::files() const {
    return workspace_->files;
}

void Engine::onIndexMended(std::function<void(const std::string& path)> told) {
    workspace_->indexMended = std::move(told);
}

void Engine::registerFunction(KeyFunction function) {
    workspace_->functions.add(std::move(function));
}

Table Engine::open(std::string_view path, Sharing sharing) {
    // A released table is found by the name it was opened by, whatever was renamed since: reclaiming it
    // makes sure that the name still means its files.
    std::shared_ptr<OpenTable> table = findNamed(path);
    if (!table) {
        const auto released = std::ranges::find(released_, files().fullPath(path), &OpenTable::path);
        table = released != released_.end() ? *released : nullptr;
    }
    if (table && table->isHeld())
        return use(table, sharing);
    // Nobody else's changes need looking for unless the table was rewritten while it was released;
    // then its index is checked as after a fresh opening.
    if (table && reclaim(table, sharing))
        return table->wasRewritten() ? useChecked(table, sharing) : use(table, sharing);
    // A table open under another name is told by the file's identity, which the opening learns anyway; only
    // when this engine's own use stands in the way is the name looked up first.
    storage::HeldFile held;
    try {
        held = storage::openHeld(files(), path, sharing);
    } catch (const os::InUse&) {
        if ((table = findOpen(path)) && table->isHeld())
            return use(table, sharing);
        throw;
    }
    if ((table = findByIdentity(*held.identity, path))) {
        if (table->isHeld()) {
            // Closes the second opening of the same file; the table goes on with the one it has.
            held.file = {};
            return use(table, sharing);
        }
        // Released, it is closed in favour of the new opening.
        forgetReleased(table);
    }
    table = std::make_shared<OpenTable>(*workspace_, std::move(held));
    // Held weakly, so being listed here does not keep a table open.
    openTables_.push_back(table);
    byName_[files().fullPath(path)] = table;
    return useChecked(table, sharing);
}

Table Engine::create(std::string_view path, const Structure& structure, const std::vector<Order>& orders,
                     Sharing sharing, std::string_view container) {
    std::shared_ptr<OpenTable> table = findOpen(path);
    if (table && !table->isHeld()) {
        // A released table still has its files open and would stand in the way of claiming them.
        // Both the list's reference and the local one have to go before it can close.
        forgetReleased(table);
        table.reset();
    }
    // A table that this engine holds exclusively is refilled in place, so its existing handles go
    // on with the new, empty table. Otherwise the old file is claimed, and `replaced` keeps that
    // claim until the function ends, after the commit.
    const bool replacesOwn = table && table->isExclusive();
    const os::File replaced = replacesOwn ? os::File() : storage::claimTable(files(), path);
    storage::Draft draft(*workspace_, path, structure, container);
    draft.addOrders(orders);
    if (replacesOwn) {
        table->replaceWith(draft, storage::Numbering::Changed);
    } else {
        table = std::make_shared<OpenTable>(*workspace_, draft.commit(storage::Sync::No));
        openTables_.push_back(table);
    }
    return use(table, sharing);
}

void Engine::copy(const Table& source, std::string_view path, const Filter& filter) {
    const os::File replaced = storage::claimTable(files(), path);
    storage::Draft draft(*workspace_, path, source.structure(), {});
    for (const Cursor& row : source.rows()) {
        if (!filter || filter(row))
            draft.add(row);
    }
    // Synced when an old table is being replaced, since a crash could otherwise cost both the old
    // rows and the new; with nothing there before, no older data is at stake.
    os::File copied = draft.commit(replaced.isOpen() ? storage::Sync::Yes : storage::Sync::No).file;
    storage::finishReplacement(files(), copied);
}

void Engine::erase(std::string_view path) {
    const storage::TablePaths paths(files().fullPath(path));
    for (const std::string& file : {paths.rows, paths.memos, paths.index})
        files().erase(file);
}

os::File Engine::hold(std::string_view path) {
    closeReleased();
    try {
        return std::move(storage::openHeld(files(), path, Sharing::Exclusive).file);
    } catch (const Error& error) {
        // Just a missing file becomes an empty answer; any other failure, such as denied access,
        // goes on to the caller.
        if (error.number() != ENOENT)
            throw;
        return {};
    }
}

std::shared_ptr<OpenTable> Engine::findNamed(std::string_view path) {
    // One renaming anywhere may have given a known name to another file, so all the names are
    // dropped and learnt again.
    if (namesAt_ != files().renamings()) {
        byName_.clear();
        namesAt_ = files().renamings();
    }
    const auto named = byName_.find(files().fullPath(path));
    if (named == byName_.end())
        return nullptr;
    if (std::shared_ptr<OpenTable> table = named->second.lock())
        return table;
    byName_.erase(named);
    return nullptr;
}

std::shared_ptr<OpenTable> Engine::findByIdentity(const os::FileIdentity& identity, std::string_view path) {
    // Clearing out expired entries first is what lets the loop use lock() without testing its
    // answer.
    std::erase_if(openTables_, [](const std::weak_ptr<OpenTable>& table) { return table.expired(); });
    for (const std::weak_ptr<OpenTable>& table : openTables_) {
        if (table.lock()->identity() == identity) {
            // Remembers this name too, so that the next request for it is met by findNamed()
            // without asking for the file's identity.
            byName_[files().fullPath(path)] = table;
            return table.lock();
        }
    }
    return nullptr;
}

std::shared_ptr<OpenTable> Engine::findOpen(std::string_view path) {
    if (std::shared_ptr<OpenTable> table = findNamed(path))
        return table;
    const std::optional<os::FileInfo> file = files().info(path);
    return file ? findByIdentity(file->identity, path) : nullptr;
}

Table Engine::use(const std::shared_ptr<OpenTable>& table, Sharing sharing) {
    // The handle points at the table but owns the Use. When its last copy goes, the Use is
    // destroyed and endUse() runs; a second open() has a Use of its own and ends separately.
    return Table(std::shared_ptr<OpenTable>(std::make_shared<Use>(*this, table, sharing), table.get()));
}

/// Others may have added rows without filing them while the table was closed here.
Table Engine::useChecked(const std::shared_ptr<OpenTable>& table, Sharing sharing) {
    // Taken before the check, so the table is in use while its index is examined; if the check
    // throws, the handle's end gives the use back.
    const Table handle = use(table, sharing);
    table->checkIndex();
    return handle;
}

bool Engine::reclaim(const std::shared_ptr<OpenTable>& table, Sharing sharing) {
    const bool isReclaimed = table->reclaim(sharing);
    // Leaves the list either way: reclaimed, the table is no longer a released one; refused, it
    // must give way to a fresh opening.
    forgetReleased(table);
    return isReclaimed;
}

void Engine::keepReleased(const std::shared_ptr<OpenTable>& table) {
    released_.push_back(table);
    // New ones join at the back, so the front is the oldest: the 25th table released pushes out
    // the first.
    if (released_.size() > mostReleased)
        released_.erase(released_.begin());
}

void Engine::forgetReleased(const std::shared_ptr<OpenTable>& table) {
    std::erase(released_, table);
}

} // namespace korlith::table
