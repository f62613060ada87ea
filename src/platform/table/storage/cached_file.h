#pragma once

#include "platform/os/file.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korlith::table::storage {

class CachedFile;

/// A file holds what cannot be right.
class Damaged : public Error {
public:
    Damaged(std::string path, std::string_view how);
    /// The file's.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// A piece of a file in memory.
struct Block {
    static constexpr size_t size = 4096;

    CachedFile* owner = nullptr;
    uint32_t number = 0;
    /// The bytes that have yet to be written.
    uint16_t changedFrom = 0;
    uint16_t changedTo = 0;
    alignas(64) char bytes[size];

    bool isChanged() const { return changedTo > 0; }
};

/// The bounded store of blocks that all files of an engine share. Changed blocks stay until written.
class BlockCache {
public:
    explicit BlockCache(size_t bytes);

    /// Rises whenever something is learnt from a file rather than from the cache.
    uint64_t fileReads() const { return fileReads_; }
    /// Whether a table with so many changed blocks should write them now, to leave room for reading.
    bool isCrowdedBy(size_t changedBlocks) const;

private:
    friend class CachedFile;

    Block& take();
    void giveBack(Block& block);
    void shrinkToCapacity();

    size_t capacity_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<Block*> spare_;
    /// Goes round the blocks in search of one that has not been used since its last round.
    size_t hand_ = 0;
    size_t changedBlocks_ = 0;
    uint64_t fileReads_ = 0;
};

/// A file read and changed through the cache. A pointer into it is good until the cache is next used.
class CachedFile {
public:
    /// `size` is the file's, where it was learnt already.
    CachedFile(BlockCache& cache, os::File file, std::optional<uint64_t> size = {});
    CachedFile(const CachedFile&) = delete;
    ~CachedFile();

    /// The file itself, past the cache.
    os::File& direct() { return file_; }
    const std::string& path() const { return file_.path(); }
    [[noreturn]] void damaged(std::string_view how) const;

    /// Unwritten changes included.
    uint64_t size() { return size_ ? *size_ : learnSize(); }
    /// The open file's, as learnt with its size.
    os::FileIdentity identity();
    /// The size and time of writing (in nanoseconds) that the size was first learnt with, if it was.
    std::optional<std::pair<uint64_t, int64_t>> firstLearnt() const { return firstLearnt_; }
    /// Bytes that lie within one block.
    const char* view(uint64_t offset, size_t size);
    void read(uint64_t offset, std::span<char> bytes);
    /// For a reader about to read these bytes: brings what the cache lacks of them in with one read of the
    /// file, as much as the cache can hold without losing what it has just taken in. Answers where that ends.
    uint64_t readAhead(uint64_t offset, uint64_t size);
    /// Whether the cache holds the byte.
    bool holds(uint64_t offset) const { return isCached(offset / Block::size); }
    /// Brings the blocks that hold these offsets into the cache in few reads, each a run of neighbouring
    /// blocks that takes in short gaps between those wanted.
    void gather(std::vector<uint64_t> offsets);
    /// How many blocks the cache holds.
    size_t cacheBlocks() const { return cache_.capacity_; }
    /// In blocks: the widest gap that gather() reads across rather than make another round trip, which costs
    /// about as much.
    static constexpr size_t widestGap = 24;

    /// Bytes within one block, to be changed. The file grows to hold them.
    char* change(uint64_t offset, size_t size);
    void write(uint64_t offset, std::string_view bytes);
    /// Takes the file to end here; trim() makes it so.
    void endAt(uint64_t size) { size_ = size; }

    /// While one lives, a block that is not cached is read together with those after it, up to `blocks` in
    /// all, for a change that is about to want many blocks near each other.
    class ReadingAhead {
    public:
        ReadingAhead(CachedFile& file, size_t blocks)
            : file_(file), kept_(std::exchange(file.ahead_, blocks)) {}
        ReadingAhead(const ReadingAhead&) = delete;
        ~ReadingAhead() { file_.ahead_ = kept_; }

    private:
        CachedFile& file_;
        size_t kept_;
    };

    /// Lets a write take along the unchanged blocks between nearby changes, to join them in one; those that
    /// the cache lacks are read first, in one go.
    void bridgeChanges() { bridges_ = true; }
    size_t changedBlocks() const { return changed_.size(); }
    /// Visits the unwritten changes in the order of the file, neighbours joined (and nearby ones, if
    /// bridged).
    void visitChanges(const std::function<void(uint64_t offset, std::string_view bytes)>& visit);
    /// The changes count as unwritten until all are written.
    void flush();
    void trim() { file_.truncate(size()); }
    /// Drops all that is cached, unwritten changes included.
    void forget();

private:
    friend class BlockCache;

    uint64_t learnSize();
    size_t inFile(uint64_t start, size_t size);
    Block& block(size_t number);
    /// Reads the block, with at least so many in all from it.
    Block& load(size_t number, size_t atLeast = 1);
    /// Reads `count` blocks from `first` in one go and keeps those not cached already, `asUsed` as if
    /// each had been looked at.
    void loadRun(size_t first, size_t count, bool asUsed = false);
    bool isCached(size_t number) const;
    Block& slotFor(size_t number);
    void clearChanges();

    BlockCache& cache_;
    os::File file_;
    std::optional<uint64_t> size_;
    std::optional<os::FileIdentity> identity_;
    std::optional<std::pair<uint64_t, int64_t>> firstLearnt_;
    uint64_t generation_ = 1;
    /// Where a file keeps its blocks. What a look needs lies here, not in the block, so that a look at a
    /// block costs one fetch from memory less.
    struct Slot {
        /// Null where not cached.
        Block* block = nullptr;
        /// The file's generation when the block was read; of any other, the block is out of date.
        uint64_t generation = 0;
        bool recentlyUsed = false;
    };
    /// By number.
    std::vector<Slot> blocks_;
    std::vector<Block*> changed_;
    /// The block that follows the last run read, and the length of that run.
    size_t nextInRun_ = 0;
    size_t run_ = 1;
    size_t ahead_ = 1;
    bool bridges_ = false;
    /// The block last looked at.
    size_t lastUsed_ = SIZE_MAX;
    std::vector<char> runBuffer_;
};

} // namespace korlith::table::storage
