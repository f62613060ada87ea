#pragma once

#include "platform/table/storage/cached_file.h"
#include "platform/table/storage/key_expression.h"

namespace korlith::table::storage {

/// What the tables of one engine have in common.
class Workspace {
public:
    Workspace(Engine& owner, os::FileSystem& fileSystem, EngineLimits limits)
        : engine(owner), files(fileSystem), lockWait(limits.lockWait), cache(limits.cacheBytes) {}

    Engine& engine;
    os::FileSystem& files;
    const std::chrono::milliseconds lockWait;
    BlockCache cache;
    KeyFunctions functions;
    /// May be empty.
    std::function<void(const std::string& path)> indexMended;

    void beginBatch();
    void endBatch() { --batchDepth_; }
    /// The number of the stretch in which a table need not look again for others' writes; 0 outside a batch.
    uint64_t batch() const { return batchDepth_ > 0 ? batch_ : 0; }
    /// Makes every table look again.
    void interruptBatch() { ++batch_; }
    /// While one lives, a table that read blocks owes a look at its header, taken by confirmGathered().
    class Gathering {
    public:
        explicit Gathering(Workspace& workspace) : workspace_(workspace) { workspace_.isGathering_ = true; }
        Gathering(const Gathering&) = delete;
        ~Gathering() {
            workspace_.isGathering_ = false;
            workspace_.owing_.clear();
            workspace_.hasLostOwing_ = false;
        }

    private:
        Workspace& workspace_;
    };
    bool isGathering() const { return isGathering_; }
    void owe(OpenTable& table);
    /// Whether every table that owes a look finds its header as it was, and has taken no other meanwhile;
    /// forgets what they owe.
    bool confirmGathered();
    /// A table that closes owes nothing, but what it read is not confirmed.
    void forgive(OpenTable& table);

    /// A number that no table has had.
    uint64_t newRevision() { return ++revision_; }

    /// Notes that a table has changes to write.
    void enlist(OpenTable& table);
    /// Writes the changes of all tables. None is final until all are in the files, and they become final
    /// in the order in which the tables were first changed. After an Error the rest are abandoned.
    void commit();
    void abandon();

private:
    int batchDepth_ = 0;
    uint64_t batch_ = 0;
    uint64_t revision_ = 0;
    std::vector<OpenTable*> changed_;
    bool isGathering_ = false;
    /// Each with its revision when it first owed a look.
    struct Owing {
        OpenTable* table;
        uint64_t revision;
    };
    std::vector<Owing> owing_;
    bool hasLostOwing_ = false;
};

} // namespace korlith::table::storage
