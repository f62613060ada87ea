#pragma once

#include "platform/os/file_system.h"
#include "platform/table/table.h"

#include <chrono>
#include <map>

namespace korlith::table {

namespace storage {
class Workspace;
}

enum class Sharing {
    Shared,
    /// Nobody else may have the table open.
    Exclusive,
    /// Exclusive, for a work table: what is written may stay in the cache until the table closes, and is
    /// never synced.
    Work,
};

/// A function that key expressions may call with text arguments. It is told the folder of the table
/// whose key is wanted, and its answer is padded or cut to `width`.
struct KeyFunction {
    std::string name;
    int width = 0;
    std::function<std::string(const std::string& folder, const std::vector<std::string>& arguments)> call;
};

struct EngineLimits {
    size_t cacheBytes = 64 << 20;
    std::chrono::milliseconds lockWait = std::chrono::seconds(30);
};

/// Opens and makes tables, and owns their one cache. It must outlive them. Two engines in one process
/// meet each other as two processes do.
class Engine {
public:
    explicit Engine(os::FileSystem& files, EngineLimits limits = {});
    Engine(const Engine&) = delete;
    ~Engine();

    os::FileSystem& files() const;
    void registerFunction(KeyFunction function);
    /// Told, with the path of the .DBF file, whenever a damaged index has been rebuilt from its table.
    void onIndexMended(std::function<void(const std::string& path)> told);

    /// `path` names the .DBF file. A table that this engine has open already is shared with its other
    /// handles, in the stricter of the two modes. os::InUse when someone else's use stands in the way.
    Table open(std::string_view path, Sharing sharing = Sharing::Shared);
    /// Makes an empty table in place of any of that name. `container` is the file name of the container
    /// that it belongs to, if any.
    Table create(std::string_view path, const Structure& structure, const std::vector<Order>& orders = {},
                 Sharing sharing = Sharing::Exclusive, std::string_view container = {});
    /// Writes the source's live rows that pass as a free table without orders. What was at `path` is
    /// replaced only by a complete copy.
    void copy(const Table& source, std::string_view path, const Filter& filter = {});
    /// Erases a table's files.
    void erase(std::string_view path);
    /// Keeps everybody else out of a table, as an exclusive opening does, without reading it, for as long as
    /// the file answered is open. No file when there is no table of that name; os::InUse when someone has it
    /// open, this engine included. The tables kept here after closing them close first.
    os::File hold(std::string_view path);
    /// Closes the files of the tables kept after the program closed them, so that nothing here stands in
    /// the way of others renaming or erasing them.
    void closeReleased() { released_.clear(); }

private:
    friend class ReadBatch;
    class Use;
    friend void readGathered(Engine& engine, const std::function<void()>& step);

    std::shared_ptr<storage::OpenTable> findNamed(std::string_view path);
    std::shared_ptr<storage::OpenTable> findByIdentity(const os::FileIdentity& identity,
                                                       std::string_view path);
    std::shared_ptr<storage::OpenTable> findOpen(std::string_view path);
    Table use(const std::shared_ptr<storage::OpenTable>& table, Sharing sharing);
    Table useChecked(const std::shared_ptr<storage::OpenTable>& table, Sharing sharing);
    /// Holds a released table again; false when it has to be opened afresh.
    bool reclaim(const std::shared_ptr<storage::OpenTable>& table, Sharing sharing);
    void keepReleased(const std::shared_ptr<storage::OpenTable>& table);
    void forgetReleased(const std::shared_ptr<storage::OpenTable>& table);

    std::unique_ptr<storage::Workspace> workspace_;
    std::vector<std::weak_ptr<storage::OpenTable>> openTables_;
    /// The open tables by the names they were last asked for by, while the file system has renamed nothing
    /// since: a table that is open cannot be replaced by another user, so its name still means it.
    std::map<std::string, std::weak_ptr<storage::OpenTable>> byName_;
    uint64_t namesAt_ = 0;
    /// Tables that the program has closed, whose files stay open and cached while others see them closed,
    /// for the screens that close and open the same tables again. Closed first, before the workspace.
    std::vector<std::shared_ptr<storage::OpenTable>> released_;
};

} // namespace korlith::table
