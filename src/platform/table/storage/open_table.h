#pragma once

#include "platform/table/storage/draft.h"
#include "platform/table/storage/locks.h"

#include <array>

namespace korlith::table::storage {

enum class Numbering { Kept, Changed };

/// A table's open files, behind all of an engine's handles on it, and the rules by which they are shared
/// with other processes. docs/table-files.md explains those.
class OpenTable {
public:
    OpenTable(Workspace& workspace, HeldFile held);
    OpenTable(const OpenTable&) = delete;
    ~OpenTable();

    Engine& engine() const { return workspace_.engine; }
    const std::string& path() const { return paths_.rows; }
    os::FileIdentity identity() const { return identity_; }
    const Structure& structure() const { return structure_; }
    /// Null without memo fields.
    const std::shared_ptr<MemoFile>& memos() const { return memos_; }
    /// Changes when row numbers come to mean other rows.
    uint64_t numbering() const { return numbering_; }
    bool hasOrder(std::string_view name) const;
    /// Null for the stored order, which has no name; an Error when there is no such order.
    Tag* tag(std::string_view name) const;

    // Sharing: open_table.cpp

    /// The table is exclusive while any use is.
    void beginUse(Sharing sharing);
    void endUse(Sharing sharing) noexcept;
    bool isExclusive() const { return isExclusive_; }
    bool isHeld() const { return isHeld_; }
    /// When the last use has ended: lets others see the table closed, as closing its files would, but keeps
    /// them open and their blocks cached. False when the table is to close instead: a work table, one still
    /// held alone, or one that is not as it should be.
    bool release() noexcept;
    /// Before the first use after a release: holds the table again, if its files are still the ones that its
    /// names mean; the cache is kept until a look at the header finds it changed, or dropped when the table
    /// is held alone or its files were written meanwhile. False when they are not, and it must be opened
    /// afresh. os::InUse when another's use stands in the way.
    bool reclaim(Sharing sharing);
    /// Rebuilds an index that belongs to another state of the rows.
    void checkIndex();
    /// Whether the files were written elsewhere while the table was released, so that its index wants a
    /// check.
    bool wasRewritten() const { return isDoubtful_; }
    /// Makes this the only writer, and the cache current. Locks nest.
    void lock();
    void unlock() noexcept;

    /// Whether what was read since the header was last looked at is sound, for a gathered read; if so, the
    /// look stands for the rest of the batch.
    bool confirmReads();

    /// Runs `step` on one consistent state of the table. It runs again if a writer got in its way.
    template <typename Step>
    auto read(const Step& step) {
        if constexpr (std::is_void_v<decltype(step())>) {
            readConsistently(std::cref(step));
        } else {
            decltype(step()) result{};
            read([&] { result = step(); });
            return result;
        }
    }

    // Reading, within read(): open_table_reads.cpp

    RowNumber rowCount() const { return rows_->count(); }
    uint64_t revision() const { return revision_; }
    void readRow(RowNumber number, std::span<char> bytes) { rows_->read(number, bytes); }
    void readAhead(std::span<const RowNumber> numbers) { rows_->readAhead(numbers); }
    std::vector<RowNumber> readAheadOneOfEach(std::span<const std::vector<RowNumber>> groups) {
        return rows_->readAheadOneOfEach(groups);
    }
    /// The pages of the order that walks through these spans of its entries read; see Tree::readAhead().
    void readAhead(std::string_view order, std::span<const Tree::Span> spans);
    bool find(std::string_view order, Target target, Direction direction, Position& found);
    /// The entry next to a position, however old that is.
    bool step(std::string_view order, const Position& from, Direction direction, Position& found);
    /// Empty in the stored order, or when there is no such row.
    std::string filedKey(std::string_view order, RowNumber row);
    std::vector<std::string> verify();
    /// Whether the last entry with the prefix that a search found, if any, agrees with the rows, as
    /// Table::findHighest() says.
    bool agreesWithRows(std::string_view order, std::string_view prefix, RowNumber found,
                        std::string_view foundKey, RowNumber bound);
    /// Rebuilds a damaged index from the rows under the lock, and tells; false when it cannot be.
    bool mendIndex();

    // Writing, under lock(): open_table_writes.cpp

    RowNumber append(const Record& values);
    void update(RowNumber number, const Row& values);
    void markDeleted(RowNumber number, bool deleted);
    void rekey(RowNumber number, const std::function<void()>& change);
    /// Before unlock(). At the outermost lock, writes the changes, or says that some were lost.
    void finishWrites();
    void sync();

    /// The steps of Workspace::commit().
    void writeChanges();
    void makeFinal(bool othersFollow);
    void confirmKeys();
    void abandonChanges();

    // Replacing files, in exclusive use: open_table_rewrites.cpp

    void addOrder(const Order& order);
    void removeOrders();
    void reindex();
    /// Replaces the table by one with this structure, these rows and the same orders.
    void rewrite(const Structure& structure, std::optional<Rows> rows, Numbering numbering);
    void replaceWith(Draft& draft, Numbering numbering);

private:
    class Locked;

    void openCompanions();
    void shareIfPossible() noexcept;
    os::File& headerFile() const { return rows_->file().direct(); }
    os::LockKind lockKind() const { return isWritable_ ? os::LockKind::Exclusive : os::LockKind::Shared; }
    std::span<Tag> tags() const { return index_ ? std::span(index_->tags()) : std::span<Tag>(); }
    void readConsistently(const std::function<void()>& step);
    void readOnce(const std::function<void()>& step);
    bool readUndisturbed(const std::function<void()>& step);
    void refresh();
    bool isUnchanged();
    bool tryRefresh();
    void adopt(const TableHeader& header);
    void settle();
    bool needsRepair();
    void repair();

    bool accept(Position& found) const;

    void prepareToWrite();
    template <typename Change>
    void applyChange(const Change& change);
    void beginChange();
    void endChange();
    void refile(RowNumber number, const std::vector<std::string>& from, const std::vector<std::string>& to);
    std::string storedRow(RowNumber number);
    std::vector<std::string> keysOf(std::string_view bytes);
    std::vector<std::string> filedKeys(RowNumber number);
    bool hasFunctionKeys();
    void flushFiles(Mark mark);
    void commit();

    void prepareToReplace();
    std::vector<Order> orders() const;
    Sync syncForReplacing() const;
    void replaceIndex(const std::vector<Order>& orders, const std::vector<Tag*>& kept);
    void flagIndex(bool hasIndex);

    Workspace& workspace_;
    TablePaths paths_;
    os::FileIdentity identity_;
    std::unique_ptr<RowFile> rows_;
    std::shared_ptr<MemoFile> memos_;
    std::unique_ptr<IndexFile> index_;
    Structure structure_;
    uint64_t numbering_ = 0;
    uint64_t revision_ = 0;

    bool isWritable_;
    bool isExclusive_;
    int uses_ = 0;
    /// Whether this holds the lock that says that the table is open; not while it is released.
    bool isHeld_ = true;
    /// The size and time of writing of each file (rows, memos, index) when they were last looked at by name,
    /// or opened.
    std::array<std::optional<std::pair<uint64_t, int64_t>>, 3> seen_;
    /// Whether another program wrote the files while the table was released.
    bool isDoubtful_ = false;
    bool isWorkTable_ = false;
    int exclusiveUses_ = 0;
    int workUses_ = 0;
    int lockDepth_ = 0;
    bool holdsWriterLock_ = false;
    bool isReading_ = false;
    int reads_ = 0;
    /// The batch in which the header was last found unchanged.
    uint64_t checkedInBatch_ = 0;
    /// What the opening read after the header awaits a look at the header, even if a read reads nothing more.
    bool owesLook_ = false;

    /// The cache is not to be trusted until the header has been read again.
    bool isStale_ = true;
    /// A replacement has taken effect, but its memo and index files are not open yet.
    bool lacksCompanions_ = false;
    /// Why a repair exists only in the cache, where it serves for reading.
    std::optional<Error> repairFailure_;
    bool hasChanges_ = false;
    bool lostChanges_ = false;
    int openRekeys_ = 0;
};

} // namespace korlith::table::storage
