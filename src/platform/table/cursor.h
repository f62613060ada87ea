#pragma once

#include "platform/base/error.h"
#include "platform/table/row.h"

#include <functional>

namespace korlith::table {

class Table;

namespace storage {
class OpenTable;
}

/// A row's place in its table, from 1; 0 is no row.
using RowNumber = uint32_t;
using Filter = std::function<bool(const Record&)>;

/// The row to be changed has been deleted since it was read.
class RowGone : public Refusal {
public:
    explicit RowGone(std::source_location where = std::source_location::current());
};

/// A position in a table, in one order, with the values of the row there as they were when it arrived.
///
/// A cursor survives any change to the table, by itself, by other cursors and by other processes: its next
/// step starts from the place where its row stood when it arrived there. It keeps its table open. A copy
/// moves on its own. Off the rows, every field reads as empty. Each move answers whether it found a row.
class Cursor : public Record {
public:
    Cursor(const Cursor& other);
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(const Cursor& other);
    Cursor& operator=(Cursor&& other) noexcept;
    ~Cursor() override;

    Table table() const;

    /// Stays on its row.
    void setOrder(const Order& order);
    /// Empty for the stored order.
    const std::string& orderName() const;
    /// From now on sees only the rows whose keys begin with `prefix`, at the cost of a seek.
    void setScope(std::string_view prefix);
    /// From now on sees only the rows that pass; an empty filter passes all.
    void setFilter(Filter filter);
    /// Deleted rows are hidden unless this is set.
    void showDeleted(bool shown);

    bool first();
    bool last();
    /// From before the first row, this reaches the first.
    bool next();
    /// From past the last row, this reaches the last.
    bool previous();
    /// Off the rows when there is no such row or the cursor does not see it.
    bool goTo(RowNumber number);
    /// Reads its row again; false, and off the rows but still at that place, when it is no longer seen.
    bool reread();

    /// The first row whose key begins with `prefix`; past the last row when there is none.
    bool seek(std::string_view prefix);
    /// The last such row.
    bool seekLast(std::string_view prefix);
    /// The first row whose whole key is `key`, padded with blanks.
    bool seekExact(std::string_view key);
    /// The first row whose key is not less than `key`.
    bool seekNear(std::string_view key);

    /// Whether the order holds more than `count` entries within the scope, deleted rows and those that the
    /// filter turns away included. It reads no rows, only the order.
    bool hasMoreEntriesThan(size_t count) const;
    /// Visits the order's entries within the scope, deleted rows and those that the filter turns away
    /// included, until `visit` answers false. It reads no rows, only the order. `start` runs first, and
    /// again whenever a writer got in the way and the walk starts over.
    void visitEntries(const std::function<void()>& start,
                      const std::function<bool(std::string_view key, RowNumber row)>& visit) const;
    /// The rows of the order's entries within the scope, in the order's order, as visitEntries() meets them.
    std::vector<RowNumber> entryRows() const;
    /// Brings the order's pages within the scope into the cache in few reads, ahead of a walk through all its
    /// entries.
    void readAheadEntries() const;
    /// Whether the keys of its order are worked out by a registered function, which may look up other
    /// tables.
    bool hasCostlyKeys() const;

    bool onRow() const;
    explicit operator bool() const { return onRow(); }
    RowNumber rowNumber() const;
    bool isDeleted() const;
    /// The row's key in the cursor's order.
    std::string key() const;

    /// Applies `change` to the row as it is now, under the table's lock, so that what others wrote to its
    /// other fields is kept. RowGone when there is no row or it has been deleted. The cursor shows the new
    /// values but keeps its old place, so a walk may change keys; reread() takes it to the new place.
    void update(const std::function<void(Row&)>& change);
    template <typename FieldKind, typename ValueKind>
    void set(const FieldKind& field, const ValueKind& value) {
        update([&](Row& row) { row.set(field, value); });
    }
    /// Marks the row deleted; nothing happens when it is already.
    void remove();
    void recall();
    /// Runs `change`, which may alter what a registered key function answers for this row, and files the
    /// row under its new keys. An interruption between the two is repaired like any other.
    void rekey(const std::function<void()>& change);

private:
    friend class Table;
    struct State;
    struct Search;

    Cursor(std::shared_ptr<storage::OpenTable> table, const Order& order);
    std::string memo(const Structure::Column& column) const override;
    bool search(const Search& search);
    bool arrive(const Search& search);
    bool seesRow() const;
    void load(RowNumber number);
    bool leaveRows();
    void loadForChange();
    void markDeleted(bool deleted);

    std::unique_ptr<State> state_;
};

} // namespace korlith::table
