#include "platform/table/storage/open_table.h"

namespace korlith::table::storage {
namespace {

/// After so many reads spoilt by writers, a reader takes the lock.
constexpr int unlockedTries = 3;

/// Raises a flag for as long as it lives.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    Raised(const Raised&) = delete;
    ~Raised() { flag_ = false; }

private:
    bool& flag_;
};

/// Counts one more for as long as it lives.
class Counted {
public:
    explicit Counted(int& count) : count_(count) { ++count_; }
    Counted(const Counted&) = delete;
    ~Counted() { --count_; }

private:
    int& count_;
};

/// A memo or index file, opened as its table is.
os::File openCompanion(const os::FileSystem& files, const std::string& path, bool isWritable) {
    return isWritable ? openAsAllowed(files, path).file : files.open(path, os::Access::Read);
}

} // namespace

class OpenTable::Locked {
public:
    explicit Locked(OpenTable& table) : table_(table) { table_.lock(); }
    Locked(const Locked&) = delete;
    ~Locked() { table_.unlock(); }

private:
    OpenTable& table_;
};

OpenTable::OpenTable(Workspace& workspace, HeldFile held)
    : workspace_(workspace), paths_(held.file.path()),
      identity_(held.identity ? *held.identity : held.file.identity()),
      rows_(std::make_unique<RowFile>(workspace.cache, std::move(held.file), held.size)),
      structure_(rows_->structure()), isWritable_(held.isWritable), isExclusive_(held.isExclusive) {
    if (held.size && held.lastWritten)
        seen_[0] = {*held.size, *held.lastWritten};
    openCompanions();
    // What was read in opening stands for the header read first, until a look at the header finds another.
    revision_ = workspace_.newRevision();
    isStale_ = rows_->header().mark() != Mark::None;
    // Within a batch, the header read in opening serves as the batch's look at it; what was read after it
    // is confirmed by the look that ends the first read.
    if (!isStale_ && workspace_.batch() != 0) {
        checkedInBatch_ = workspace_.batch();
        owesLook_ = true;
    }
}

OpenTable::~OpenTable() {
    workspace_.forgive(*this);
}

void OpenTable::openCompanions() {
    os::FileSystem& files = workspace_.files;
    if (rows_->header().mark() == Mark::Replacing) {
        takeWriterLock(headerFile(), lockKind(), Patience(workspace_.lockWait));
        try {
            finishReplacement(files, headerFile());
        } catch (...) {
            releaseWriterLock(headerFile());
            throw;
        }
        releaseWriterLock(headerFile());
    }
    if (!structure_.memoColumns().empty())
        memos_ = std::make_shared<MemoFile>(workspace_.cache, openCompanion(files, paths_.memos, isWritable_),
                                            [files = &files, path = paths_.memos, isWritable = isWritable_] {
                                                return openCompanion(*files, path, isWritable);
                                            });
    // Without its index file a table has no orders, and can be given them again.
    if (rows_->header().has(TableHeader::hasIndex)) {
        std::optional<os::File> index;
        try {
            index = openCompanion(files, paths_.index, isWritable_);
        } catch (const Error& error) {
            if (error.number() != ENOENT)
                throw;
        }
        if (index)
            index_ = std::make_unique<IndexFile>(workspace_.cache, std::move(*index), *rows_,
                                                 workspace_.functions);
    }
    lacksCompanions_ = false;
}

void OpenTable::beginUse(Sharing sharing) {
    ++uses_;
    isWorkTable_ = isWorkTable_ || sharing == Sharing::Work;
    const bool wantsExclusive = sharing != Sharing::Shared && isWritable_;
    if (wantsExclusive && !isExclusive_) {
        if (!headerFile().tryLock(os::LockKind::Exclusive, os::File::heldByte))
            throw os::InUse(path());
        isExclusive_ = true;
        isStale_ = isStale_ || lockDepth_ == 0;
    }
    exclusiveUses_ += wantsExclusive;
    workUses_ += sharing == Sharing::Work;
    shareIfPossible();
}

void OpenTable::endUse(Sharing sharing) noexcept {
    --uses_;
    exclusiveUses_ -= sharing != Sharing::Shared && isWritable_;
    if (sharing == Sharing::Work && --workUses_ == 0 && hasChanges_)
        attempt([&] { commit(); });
    shareIfPossible();
}

void OpenTable::shareIfPossible() noexcept {
    if (isExclusive_ && exclusiveUses_ == 0 && lockDepth_ == 0)
        attempt([&] { isExclusive_ = !headerFile().tryLock(os::LockKind::Shared, os::File::heldByte); });
}

bool OpenTable::release() noexcept {
    // A work table is nobody else's, and its blocks would only crowd the cache.
    if (uses_ > 0 || isExclusive_ || isWorkTable_ || lockDepth_ > 0 || hasChanges_ || lacksCompanions_ ||
        repairFailure_)
        return false;
    headerFile().unlock(os::File::heldByte);
    isHeld_ = false;
    return true;
}

bool OpenTable::reclaim(Sharing sharing) {
    const bool wantsExclusive = sharing != Sharing::Shared && isWritable_;
    if (!headerFile().tryLock(wantsExclusive ? os::LockKind::Exclusive : os::LockKind::Shared,
                              os::File::heldByte))
        throw os::InUse(path());
    const auto letGo = [&] { headerFile().unlock(os::File::heldByte); };
    // Meanwhile another user may have replaced any of the files, or given the table an index or taken it.
    const os::FileSystem& files = workspace_.files;
    // A write in place that leaves the header as it was still shows in a file's size and time of writing,
    // against those last seen by its name or in opening it. Others' writes are then read afresh.
    bool isRewritten = false;
    const auto isStill = [&](const std::string& path, const os::FileIdentity& identity, size_t file,
                             const std::optional<std::pair<uint64_t, int64_t>>& learnt) {
        const std::optional<os::FileInfo> named = files.info(path);
        if (!named || named->identity != identity)
            return false;
        const std::optional<std::pair<uint64_t, int64_t>> seen = seen_[file] ? seen_[file] : learnt;
        seen_[file] = {named->size, named->lastWrittenPrecisely};
        isRewritten = isRewritten || seen != seen_[file];
        return true;
    };
    const auto memosAreStill = [&] {
        if (!memos_)
            return true;
        if (memos_->isRead())
            return isStill(paths_.memos, memos_->file().identity(), 1, memos_->file().firstLearnt());
        // Of a memo file that nothing was read of, the file that its name means is the one to read.
        const std::optional<os::FileInfo> named = files.info(paths_.memos);
        if (named)
            memos_->expect(named->identity);
        return named.has_value();
    };
    std::optional<TableHeader> header;
    try {
        bool isSame = isStill(paths_.rows, identity_, 0, std::nullopt) && memosAreStill();
        if (isSame && index_) {
            isSame = isStill(paths_.index, index_->file().identity(), 2, index_->file().firstLearnt());
        } else if (isSame) {
            // A table without an index file says in its header whether it has been given one.
            header = TableHeader::readFrom(headerFile());
            isSame = !header->has(TableHeader::hasIndex);
        }
        if (!isSame) {
            letGo();
            return false;
        }
        // Held alone, the table is read without looks at its header, and whatever it writes back must come
        // of the files as they are: the cache is read afresh.
        isStale_ = isStale_ || wantsExclusive || isRewritten;
        isDoubtful_ = isRewritten;
    } catch (...) {
        letGo();
        throw;
    }
    isHeld_ = true;
    isExclusive_ = wantsExclusive;
    // The next read looks at the header, even within a batch, unless it has just been found unchanged.
    checkedInBatch_ = header && *header == rows_->header() && !isStale_ ? workspace_.batch() : 0;
    return true;
}

void OpenTable::checkIndex() {
    // Without an index there is nothing to check; the first read looks at the header as ever.
    if (!index_)
        return;
    // What the opening read is judged without a look at the header of its own: an index that seems to
    // belong to other rows is judged again under the lock, and the first read looks at the header as ever.
    std::optional<bool> matches;
    if (!isStale_)
        attempt([&] { matches = index_->matchesRows(); });
    if (!(matches ? *matches : read([&] { return index_->matchesRows(); }))) {
        isStale_ = true;
        const Locked repairing(*this);
    }
}

void OpenTable::lock() {
    const bool isOutermost = lockDepth_ == 0;
    if (isOutermost && !isExclusive_ && !holdsWriterLock_) {
        takeWriterLock(headerFile(), lockKind(), Patience(workspace_.lockWait));
        holdsWriterLock_ = true;
    }
    ++lockDepth_;
    try {
        // Nobody else writes a table in exclusive use, so locking one tells nothing new of the others.
        if (isOutermost && !isExclusive_)
            workspace_.interruptBatch();
        if (isStale_ || (isOutermost && !isExclusive_))
            settle();
    } catch (...) {
        unlock();
        throw;
    }
}

void OpenTable::unlock() noexcept {
    if (--lockDepth_ > 0)
        return;
    lostChanges_ = false;
    if (std::exchange(holdsWriterLock_, false)) {
        releaseWriterLock(headerFile());
        // The header is the one last read or written under the lock, which is news enough for a batch.
        checkedInBatch_ = workspace_.batch();
    }
    shareIfPossible();
}

/// A read that finds the index damaged rebuilds it and reads again, once.
void OpenTable::readConsistently(const std::function<void()>& step) {
    const Counted reading(reads_);
    try {
        readOnce(step);
    } catch (const Damaged& damage) {
        if (reads_ > 1 || !index_ || damage.path() != index_->file().path() || !mendIndex())
            throw;
        readOnce(step);
    }
}

void OpenTable::readOnce(const std::function<void()>& step) {
    const bool isAlone = isExclusive_ || lockDepth_ > 0;
    if (isReading_ || (isAlone && !isStale_))
        return step();
    for (int tries = 0; !isAlone && tries < unlockedTries; ++tries) {
        refresh();
        if (readUndisturbed(step))
            return;
    }
    const Locked locked(*this);
    step();
}

/// A writer changes the header before anything else, so whatever was read from the files while the header
/// stayed the same is sound. Anything else may be nonsense, and so may the Error that it led to.
bool OpenTable::readUndisturbed(const std::function<void()>& step) {
    const uint64_t fileReads = workspace_.cache.fileReads();
    try {
        const Raised reading(isReading_);
        step();
    } catch (const Error&) {
        if (isUnchanged())
            throw;
        return false;
    }
    if (workspace_.cache.fileReads() == fileReads && !owesLook_)
        return true;
    if (!workspace_.isGathering())
        return isUnchanged();
    workspace_.owe(*this);
    return true;
}

bool OpenTable::confirmReads() {
    if (!isUnchanged())
        return false;
    checkedInBatch_ = workspace_.batch();
    return true;
}

bool OpenTable::isUnchanged() {
    owesLook_ = false;
    const bool wasStale = std::exchange(isStale_, true);
    isStale_ = TableHeader::readFrom(headerFile()) != rows_->header() || wasStale;
    return !isStale_;
}

/// Brings the cache up to date without the lock, waiting only while a writer is in mid-write. Within a batch
/// the header is read once, and again only after a step that read the files found it changed, so that the
/// number of reads depends on what is read, never on how long it takes.
void OpenTable::refresh() {
    const uint64_t batch = workspace_.batch();
    if (!isStale_ && batch != 0 && batch == checkedInBatch_)
        return;
    // A gathered read trusts the cache as of the header last seen, unmarked, and the look at its end
    // confirms it: a write since, finished or not, shows in the header and has the read run again.
    if (workspace_.isGathering() && !isStale_ && !lacksCompanions_ && rows_->header().mark() == Mark::None) {
        workspace_.owe(*this);
        return;
    }

    for (Patience patience(workspace_.lockWait); !tryRefresh();)
        patience.wait(headerFile());
    checkedInBatch_ = batch;
}

bool OpenTable::tryRefresh() {
    if (lacksCompanions_)
        openCompanions();
    const TableHeader header = TableHeader::readFrom(headerFile());
    owesLook_ = false;
    const bool isKnown = !isStale_ && header == rows_->header();
    if (isKnown && (header.mark() == Mark::None || repairFailure_))
        return true;
    // A mark while nobody holds the lock was left by a writer that failed or died.
    if (header.mark() != Mark::None && tryWriterLock(headerFile(), lockKind())) {
        holdsWriterLock_ = true;
        const Locked repairing(*this);
        return true;
    }
    if (header.mark() != Mark::None && header.mark() != Mark::Rekeying)
        return false;
    if (!isKnown)
        adopt(header);
    return true;
}

void OpenTable::adopt(const TableHeader& header) {
    isStale_ = true;
    revision_ = workspace_.newRevision();
    repairFailure_.reset();
    if (memos_)
        memos_->file().forget();
    if (index_)
        index_->forget();
    rows_->adopt(header);
    isStale_ = false;
}

/// Under the lock: brings the cache up to date, and repairs what the last writer left unfinished.
void OpenTable::settle() {
    if (lacksCompanions_)
        openCompanions();
    const TableHeader header = TableHeader::readFrom(headerFile());
    owesLook_ = false;
    if (isStale_ || header != rows_->header())
        adopt(header);
    if (repairFailure_ || !needsRepair())
        return;
    try {
        repair();
    } catch (...) {
        isStale_ = true;
        throw;
    }
}

bool OpenTable::needsRepair() {
    const Mark mark = rows_->header().mark();
    if (mark != Mark::None && mark != Mark::Rekeying)
        return true;
    const bool isDoubtful = mark == Mark::Rekeying ? openRekeys_ == 0 : index_ && !index_->matchesRows();
    return isDoubtful && (!index_ || index_->hasKnownKeys());
}

bool OpenTable::mendIndex() {
    if (!isWritable_ || !index_ || repairFailure_)
        return false;
    const Locked mending(*this);
    if (!index_ || !index_->hasKnownKeys())
        return false;
    if (hasChanges_) {
        // The rows in the cache are the ones to file; the changes are written as they would have been.
        const ReadBatch forKeyFunctions(engine());
        index_->rebuild();
        revision_ = workspace_.newRevision();
    } else {
        repair();
        if (repairFailure_)
            return false;
    }
    if (workspace_.indexMended)
        workspace_.indexMended(path());
    return true;
}

void OpenTable::repair() {
    rows_->undoUnfinishedWrite();
    if (index_) {
        const ReadBatch forKeyFunctions(engine());
        index_->rebuild();
    }
    revision_ = workspace_.newRevision();
    const TableHeader found = rows_->header();
    try {
        flushFiles(found.mark() == Mark::Overwriting ? Mark::Overwriting : Mark::Writing);
        if (index_)
            index_->file().trim();
        // Keys left blank are for someone who knows how to work them out.
        rows_->writeHeader(!index_ || index_->hasKnownKeys() ? Mark::None : Mark::Rekeying);
        rows_->trim();
    } catch (const Error& error) {
        repairFailure_ = error;
        rows_->header() = TableHeader::readFrom(headerFile());
    }
}

} // namespace korlith::table::storage
