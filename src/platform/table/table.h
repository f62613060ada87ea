#pragma once

#include "platform/table/cursor.h"

#include <iterator>

namespace korlith::table {

class Engine;

/// While one lives, reads may be answered from the cache without asking each time whether another process
/// has written: each table is read as it stood when the batch first read it, or later. What others wrote
/// before the batch began is always seen. It keeps no writer waiting.
class ReadBatch {
public:
    explicit ReadBatch(Engine& engine);
    ReadBatch(const ReadBatch&) = delete;
    ~ReadBatch();

private:
    Engine& engine_;
};

/// Runs `step`, which only reads and may be run again, as one read batch that looks again at the header of
/// each table it read blocks of only once, at its end, rather than after each look-up that read them; if a
/// writer got in the way meanwhile, `step` runs again as an ordinary batch. For a page of a screen, whose
/// look-ups read blocks of several tables. Nested, it is part of the outer one.
void readGathered(Engine& engine, const std::function<void()>& step);

/// Keeps every other writer out of one or more tables, and makes all reads current: for a check and the
/// write that depends on it, and for bulk writes. (A lock on tables in exclusive use only, which nobody else
/// writes, leaves a read batch as it stands.) Locks nest. Never wait for the user while holding one.
/// Tables are locked in one fixed order, so name together all that a step will write. The wait is bounded
/// and ends in an Error. What is written under it reaches the files, and other processes, by its end.
class WriteLock {
public:
    explicit WriteLock(const Table& table);
    explicit WriteLock(std::initializer_list<Table> tables);
    WriteLock(const WriteLock&) = delete;
    /// Throws when the writes made under the lock cannot be completed, unless already unwinding.
    ~WriteLock() noexcept(false);

private:
    std::vector<Table> tables_;
    int exceptionsAtStart_;
};

/// A walk from a cursor's first row to its last, in a ReadBatch: `for (Cursor& row : table.rows(order))`.
class Rows {
public:
    explicit Rows(Cursor cursor);

    class Iterator {
    public:
        explicit Iterator(Cursor& cursor) : cursor_(&cursor) {}
        Cursor& operator*() const { return *cursor_; }
        Iterator& operator++();
        bool operator==(std::default_sentinel_t) const { return !cursor_->onRow(); }

    private:
        Cursor* cursor_;
    };
    Iterator begin();
    std::default_sentinel_t end() const { return {}; }

private:
    Cursor cursor_;
    std::unique_ptr<ReadBatch> batch_;
};

/// A handle on an open table, cheap to copy. When the last handle and cursor are gone, others see the table
/// closed; the engine may keep its files open and cached for a later opening.
/// Failures are Errors that name the file.
class Table {
public:
    /// No table.
    Table();
    explicit operator bool() const;

    Engine& engine() const;
    /// The full path of the .DBF file.
    const std::string& path() const;
    const Structure& structure() const;
    /// Deleted rows included.
    RowNumber rowCount() const;
    /// Brings these rows into the cache in few reads, taking in short gaps between them, so that looking at
    /// them one by one later reads nothing.
    void readAhead(std::span<const RowNumber> rows) const;
    /// For look-ups that may look at the rows of each group in any order: answers a row of each group to
    /// look at next (0 for an empty one), one that the cache holds where there is one, else one near a row
    /// of another group that the cache lacks too, and brings them into the cache together in few reads.
    std::vector<RowNumber> readAheadOneOfEach(std::span<const std::vector<RowNumber>> groups) const;
    /// Brings into the cache, in few reads, the pages of the order that look-ups of the rows whose keys begin
    /// with these prefixes read, so that making those look-ups one by one later reads none of them.
    void readAhead(const Order& order, std::span<const std::string> prefixes) const;
    bool hasOrder(const Order& order) const;
    /// Differs whenever anyone has changed the table.
    uint64_t revision() const;

    /// A new cursor, before the first row. Orders are found by name.
    Cursor cursor(const Order& order = storedOrder) const;
    /// A new cursor on the first row whose key begins with `prefix`, or off the rows.
    Cursor find(const Order& order, std::string_view prefix) const;
    /// The same for the last such row.
    Cursor findLast(const Order& order, std::string_view prefix = {}) const;
    /// The same, for a number that is to be taken as the last plus one, under a WriteLock: the entry found is
    /// read back against its row, and the last rows in record order, where such numbers are appended as they
    /// rise, down to the last live one, must not file after it, nor must the row `bound`, if given. A
    /// disagreement rebuilds the index, and an Error names the table when that cannot be done.
    Cursor findHighest(const Order& order, std::string_view prefix = {}, RowNumber bound = 0) const;
    /// The rows whose keys begin with `prefix`.
    Rows rows(const Order& order = storedOrder, std::string_view prefix = {}) const;

    Row blankRow() const;
    /// Appends a row that takes the fields of `values` by name.
    RowNumber append(const Record& values) const;
    /// Appends the source's live rows that pass, field by field by name.
    void appendFrom(const Table& source, const Filter& filter = {}) const;
    /// Returns once all that was written is on the disk.
    void sync() const;

    /// What is wrong with the indexes, in their structure or against the rows; nothing when all is well.
    /// A key that a registered function would now work out differently counts as wrong.
    std::vector<std::string> verify() const;

    // These need the table opened exclusively. An interruption leaves the old table or the new one.

    /// Builds the order, in place of any of that name.
    void addOrder(const Order& order) const;
    void removeOrders() const;
    void reindex() const;
    /// Drops the deleted rows and unused memo space, and rebuilds every order.
    void pack() const;
    /// Drops every row.
    void clear() const;
    void addField(const Field& field) const;
    /// Gives the field of that name this greater width.
    void widenField(const Field& field) const;

private:
    friend class Cursor;
    friend class Engine;
    friend class WriteLock;

    explicit Table(std::shared_ptr<storage::OpenTable> table);
    storage::OpenTable& opened() const;
    void restructure(std::vector<Field> fields) const;

    std::shared_ptr<storage::OpenTable> table_;
};

} // namespace korlith::table
