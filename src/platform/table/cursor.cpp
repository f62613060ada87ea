/*
 * Walks a table in one order and holds a copy of the row it stands on. The moves choose a start, a
 * direction and a prefix for search(), which calls arrive() entry by entry until seesRow() accepts
 * a row; goTo() loads its row directly. The place is kept as a key and a row number, so a step can
 * be taken from it after the table has changed. Changes to a row take the write lock, read the row
 * again through loadForChange() and then go through the open table.
 */
#include "platform/table/cursor.h"

#include "platform/base/text.h"
#include "platform/table/storage/open_table.h"

namespace korlith::table {

using storage::afterEveryRow;
using storage::Direction;
using storage::Position;
using storage::Target;

namespace {

// WhereRowWas has a position but no row to show: next() and previous() still step from it, while
// onRow() is false and changes throw RowGone.
enum class Place { BeforeFirst, OnRow, WhereRowWas, PastLast };

} // namespace

struct Cursor::State {
    std::shared_ptr<storage::OpenTable> table;
    /// Empty for the stored order.
    std::string orderName;
    // Compared with the start of the key, so an empty scope lets every row in.
    std::string scope;
    Filter filter;
    bool showsDeleted = false;

    Place place = Place::BeforeFirst;
    // The key is the one found on arrival. update() leaves it alone, which is what keeps a walk
    // from meeting a row again, or skipping others, because its key changed.
    Position position;
    /// Where a move is worked out, since a read may have to be repeated.
    Position trial;
    /// Whether the row has been written since the cursor arrived, so that its key may be another.
    bool rowWritten = false;
    /// The memo file and the numbering of the rows when the row was read; packing replaces both.
    std::shared_ptr<storage::MemoFile> memos;
    // A remembered row number may be used again just while this equals the table's numbering;
    // otherwise it may mean another row.
    uint64_t numbering = 0;

    bool hasPosition() const { return place == Place::OnRow || place == Place::WhereRowWas; }
};

/// A move to the nearest row that the cursor sees.
struct Cursor::Search {
    Direction direction;
    /// Where to start; without one, at the cursor's position.
    std::optional<Target> start;
    /// What the row's key must begin with.
    std::string_view prefix;
};

RowGone::RowGone(std::source_location where)
    : Refusal("This record has been deleted by another user.", "Error", {}, where) {}

Cursor::Cursor(std::shared_ptr<storage::OpenTable> table, const Order& order)
    : Record(table->structure()), state_(std::make_unique<State>()) {
    state_->table = std::move(table);
    setOrder(order);
}

// The whole state is copied, so both cursors share the open table but have their own position,
// scope and filter.
Cursor::Cursor(const Cursor& other) : Record(other), state_(std::make_unique<State>(*other.state_)) {}
Cursor::Cursor(Cursor&& other) noexcept = default;
Cursor& Cursor::operator=(Cursor&& other) noexcept = default;
Cursor::~Cursor() = default;

Cursor& Cursor::operator=(const Cursor& other) {
    // The copy is made first and then moved in, so a copy that fails leaves this cursor as it was,
    // and assigning a cursor to itself does no harm.
    return *this = Cursor(other);
}

Table Cursor::table() const {
    return Table(state_->table);
}

void Cursor::setOrder(const Order& order) {
    State& state = *state_;
    const storage::Tag* tag = state.table->tag(order.name);
    // The old key means nothing in the new order. The same row's key there takes its place, so
    // that the next step goes to that row's neighbour in the new order.
    if (state.hasPosition()) {
        const RowNumber row = state.position.row;
        state.position = {.key = state.table->filedKey(order.name, row), .row = row};
    }
    state.orderName = tag ? tag->name() : "";
}

const std::string& Cursor::orderName() const {
    return state_->orderName;
}

// Does not move the cursor, which may now stand outside the scope; next() and previous() allow for
// that.
void Cursor::setScope(std::string_view prefix) {
    state_->scope = prefix;
}

void Cursor::setFilter(Filter filter) {
    state_->filter = std::move(filter);
}

void Cursor::showDeleted(bool shown) {
    state_->showsDeleted = shown;
}

bool Cursor::first() {
    return seekNear({});
}

bool Cursor::last() {
    return search({Direction::Backward, Target{state_->scope, afterEveryRow}});
}

bool Cursor::next() {
    const State& state = *state_;
    // A scope set after arriving may lie further on. With scope "B" and the cursor at "A5", "A5" <
    // "B", so the first row of the scope comes next; from "C1" a plain step finds nothing more in
    // scope.
    if (state.place == Place::BeforeFirst || (state.hasPosition() && state.position.key < state.scope))
        return first();
    return state.hasPosition() && search({Direction::Forward});
}

bool Cursor::previous() {
    const State& state = *state_;
    // Compares no more of the key than the scope is long. With scope "B", "C1" is past it and
    // last() answers, while "B7" compares equal and an ordinary step is taken.
    const bool pastScope = state.position.key.compare(0, state.scope.size(), state.scope) > 0;
    if (state.place == Place::PastLast || (state.hasPosition() && pastScope))
        return last();
    return state.hasPosition() && search({Direction::Backward});
}

bool Cursor::goTo(RowNumber number) {
    State& state = *state_;
    storage::OpenTable& table = *state.table;
    // Set ahead of the read, so that a failure on the way does not leave the cursor claiming a row
    // whose bytes were partly replaced.
    state.place = Place::PastLast;
    const bool exists = table.read([&] {
        if (number == 0 || number > table.rowCount())
            return false;
        load(number);
        state.trial = {.key = table.filedKey(state.orderName, number), .row = number};
        return true;
    });
    if (!exists || !state.trial.key.starts_with(state.scope) || !seesRow())
        return leaveRows();
    std::swap(state.position, state.trial);
    state.place = Place::OnRow;
    return true;
}

bool Cursor::reread() {
    State& state = *state_;
    if (!state.hasPosition())
        return false;
    // goTo() replaces the position on success alone. When it fails, the old key and row are still
    // there, and the next lines turn its PastLast into WhereRowWas, so a walk can go on from the
    // same place.
    if (state.numbering == state.table->numbering() && goTo(state.position.row))
        return true;
    state.place = Place::WhereRowWas;
    return leaveRows();
}

bool Cursor::seek(std::string_view prefix) {
    // The later of the two starts is enough, since a row has to begin with both. With scope "AB",
    // seeking "A" starts at "AB" and seeking "ABC" starts at "ABC".
    const std::string_view start = std::max<std::string_view>(prefix, state_->scope);
    return search({Direction::Forward, Target{start}, prefix});
}

bool Cursor::seekLast(std::string_view prefix) {
    // With scope "AB" and prefix "A" the start is behind the "AB" keys; starting behind all "A"
    // keys could meet "AC" first and end the search there.
    const std::string_view start = state_->scope.starts_with(prefix) ? state_->scope : prefix;
    if (search({Direction::Backward, Target{start, afterEveryRow}, prefix}))
        return true;
    // A failed backward search ends before the first row; this makes a failed seekLast() end where
    // a failed seek() does.
    state_->place = Place::PastLast;
    return false;
}

bool Cursor::seekExact(std::string_view key) {
    const storage::Tag* tag = state_->table->tag(state_->orderName);
    const std::string text = trimRight(key);
    // Blanks up to the key's length turn a prefix search into a whole-key one: with a length of 5,
    // "AB" becomes "AB   ", which "ABC  " does not begin with. A longer text is not cut, so it
    // cannot match a shorter key.
    return seek(padRight(text, std::max(text.size(), tag ? tag->keyLength() : 0)));
}

bool Cursor::seekNear(std::string_view key) {
    return search({Direction::Forward, Target{std::max<std::string_view>(key, state_->scope)}});
}

bool Cursor::hasMoreEntriesThan(size_t count) const {
    // Every order has an entry for each row, deleted or not.
    if (state_->scope.empty())
        return table().rowCount() > count;
    size_t entries = 0;
    // Stops at the first entry over the limit: for a count of 3 the walk ends at the fourth entry,
    // however many follow. The count goes back to 0 when the walk starts over.
    visitEntries([&] { entries = 0; }, [&](std::string_view, RowNumber) { return ++entries <= count; });
    return entries > count;
}

void Cursor::visitEntries(const std::function<void()>& start,
                          const std::function<bool(std::string_view key, RowNumber row)>& visit) const {
    const State& state = *state_;
    storage::OpenTable& table = *state.table;
    table.read([&] {
        start();
        // In the stored order the entries are the row numbers themselves; `visit` gets an empty
        // key, and the scope is not looked at.
        if (state.orderName.empty()) {
            for (RowNumber row = 1; row <= table.rowCount() && visit({}, row); ++row) {
            }
            return;
        }
        Position at, next;
        bool found = table.find(state.orderName, Target{state.scope}, Direction::Forward, at);
        while (found && at.key.starts_with(state.scope) && visit(at.key, at.row)) {
            found = table.step(state.orderName, at, Direction::Forward, next);
            std::swap(at, next);
        }
    });
}

std::vector<RowNumber> Cursor::entryRows() const {
    std::vector<RowNumber> rows;
    visitEntries([&] { rows.clear(); },
                 [&](std::string_view, RowNumber row) {
                     rows.push_back(row);
                     return true;
                 });
    return rows;
}

void Cursor::readAheadEntries() const {
    const State& state = *state_;
    const std::vector<storage::Tree::Span> whole{{{state.scope}, {state.scope, afterEveryRow}}};
    state.table->read([&] { state.table->readAhead(state.orderName, whole); });
}

bool Cursor::hasCostlyKeys() const {
    storage::Tag* tag = state_->table->tag(state_->orderName);
    return tag && tag->expression().callsFunction();
}

bool Cursor::onRow() const {
    return state_->place == Place::OnRow;
}

RowNumber Cursor::rowNumber() const {
    return onRow() ? state_->position.row : 0;
}

bool Cursor::isDeleted() const {
    // The first byte of a stored row is its deletion mark; the fields follow it.
    return bytes_.front() == storage::deletedMark;
}

std::string Cursor::key() const {
    const State& state = *state_;
    if (!onRow())
        return {};
    // After a write the position still has the key of arrival, so the current one is asked of the
    // table.
    return state.rowWritten ? state.table->filedKey(state.orderName, rowNumber()) : state.position.key;
}

void Cursor::update(const std::function<void(Row&)>& change) {
    const WriteLock lock(table());
    loadForChange();
    if (isDeleted())
        throw RowGone();
    // `change` works on a copy. If it throws, nothing has been written and the cursor still shows
    // the row as stored.
    Row values(*this);
    change(values);
    state_->table->update(rowNumber(), values);
    load(rowNumber());
    // load() has just cleared this, but the position's key is still the old one.
    state_->rowWritten = true;
}

void Cursor::remove() {
    markDeleted(true);
}

void Cursor::recall() {
    markDeleted(false);
}

void Cursor::rekey(const std::function<void()>& change) {
    const WriteLock lock(table());
    loadForChange();
    if (isDeleted())
        throw RowGone();
    state_->table->rekey(rowNumber(), change);
}

std::string Cursor::memo(const Structure::Column& column) const {
    // Reads from the memo file that was current when the row was loaded, since the row's
    // references belong to that file. Before any row has been loaded there is none, and the memo
    // is empty.
    return state_->memos ? state_->memos->read(bytes_, column) : std::string();
}

bool Cursor::search(const Search& search) {
    State& state = *state_;
    // What the caller seeks may be a view of this cursor's row, which the move overwrites.
    const std::string prefix(search.prefix), startKey(search.start ? search.start->key : "");
    Search step{search.direction, search.start, prefix};
    if (step.start)
        step.start->key = startKey;

    std::optional<ReadBatch> whileSkipping;
    // The start serves the first arrival alone; once it is reset, each further round steps on from
    // the row just turned away.
    for (; arrive(step); step.start.reset()) {
        state.place = Place::OnRow;
        if (seesRow())
            return true;
        // Opened at the first row turned away, so a move that finds its row at once does without a
        // batch.
        if (!whileSkipping)
            whileSkipping.emplace(state.table->engine());
    }
    state.place = search.direction == Direction::Forward ? Place::PastLast : Place::BeforeFirst;
    return leaveRows();
}

/// Moves by one entry and reads its row, whether the cursor sees that row or not.
bool Cursor::arrive(const Search& search) {
    State& state = *state_;
    storage::OpenTable& table = *state.table;
    // Should the read throw, the position is still good for another step, but the bytes may no
    // longer be that row's.
    if (state.place == Place::OnRow)
        state.place = Place::WhereRowWas;
    const bool arrived = table.read([&] {
        const bool found = search.start
                               ? table.find(state.orderName, *search.start, search.direction, state.trial)
                               : table.step(state.orderName, state.position, search.direction, state.trial);
        // Entries come in key order, so the first one outside the scope or prefix ends the search.
        if (!found || !state.trial.key.starts_with(state.scope) ||
            !state.trial.key.starts_with(search.prefix))
            return false;
        load(state.trial.row);
        return true;
    });
    // Swapped after the read has succeeded: a repeated read must step from the same old position.
    if (arrived)
        std::swap(state.position, state.trial);
    return arrived;
}

bool Cursor::seesRow() const {
    // The deletion mark is tested first, so the filter is not called for a hidden row. It reads
    // this cursor's own bytes, which must be loaded by then.
    return (state_->showsDeleted || !isDeleted()) && (!state_->filter || state_->filter(*this));
}

void Cursor::load(RowNumber number) {
    State& state = *state_;
    storage::OpenTable& table = *state.table;
    // The table may have been replaced by one with other fields, so the buffer must get its new
    // width before a row is read into it.
    if (structure_ != table.structure()) {
        structure_ = table.structure();
        bytes_ = structure_.blankBytes();
    }
    table.readRow(number, bytes_);
    state.memos = table.memos();
    state.numbering = table.numbering();
    state.rowWritten = false;
}

/// Always false, as a move that found no row answers.
bool Cursor::leaveRows() {
    bytes_ = structure_.blankBytes();
    return false;
}

void Cursor::loadForChange() {
    storage::OpenTable& table = *state_->table;
    table.read([&] {
        // Row numbers from before a renumbering could name a different row; refusing is what keeps
        // a change from landing on it.
        if (!onRow() || state_->numbering != table.numbering() || rowNumber() > table.rowCount())
            throw RowGone();
        load(rowNumber());
    });
    // Another user may have changed the key since arrival, so the position's key is no longer
    // relied on.
    state_->rowWritten = true;
}

void Cursor::markDeleted(bool deleted) {
    const WriteLock lock(table());
    loadForChange();
    if (isDeleted() == deleted)
        return;
    state_->table->markDeleted(rowNumber(), deleted);
    // Brings the cursor's copy into line without reading the row again.
    bytes_.front() = deleted ? storage::deletedMark : ' ';
}

} // namespace korlith::table
