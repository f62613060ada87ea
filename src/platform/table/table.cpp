/*
 * Implements table handles, read batches, write locks and row walks on top of a shared OpenTable.
 * Handle methods reach it through opened(), which refuses an empty handle. Appends take a
 * WriteLock, whose destructor finishes the writes and unlocks, while packing, clearing and changes
 * of fields go through rewrite(). A row walk holds a ReadBatch from begin() until its Rows object
 * goes or is begun again.
 */
#include "platform/table/table.h"

#include "platform/base/text.h"
#include "platform/table/storage/open_table.h"

#include <algorithm>

namespace korlith::table {
namespace {

/// Workstations may know a folder by different paths, but they agree on the file's name.
std::pair<std::string, std::string> lockingRank(const Table& table) {
    // The bare file name ranks first, so C:\DATA\ITEMS.DBF and F:\ITEMS.DBF both rank as
    // ITEMS.DBF, and the full path only settles ties. Without a backslash rfind() gives npos, and
    // npos + 1 is 0, which keeps the whole path.
    const std::string path = upper(table.path());
    return {path.substr(path.rfind('\\') + 1), path};
}

} // namespace

ReadBatch::ReadBatch(Engine& engine) : engine_(engine) {
    engine_.workspace_->beginBatch();
}

ReadBatch::~ReadBatch() {
    engine_.workspace_->endBatch();
}

void readGathered(Engine& engine, const std::function<void()>& step) {
    storage::Workspace& workspace = *engine.workspace_;
    // A second Gathering would, on its end, clear what the outer one still has to confirm.
    if (workspace.isGathering())
        return step();
    {
        const ReadBatch batch(engine);
        const storage::Workspace::Gathering gathering(workspace);
        bool isSound = false;
        try {
            step();
            isSound = workspace.confirmGathered();
        } catch (const Error&) {
            // What it threw may have come of a writer's work in progress.
            if (workspace.confirmGathered())
                throw;
        }
        if (isSound)
            return;
    }
    // The Gathering has ended here, so this run is an ordinary batch, and its errors reach the
    // caller.
    const ReadBatch batch(engine);
    step();
}

WriteLock::WriteLock(const Table& table) : WriteLock(std::initializer_list<Table>{table}) {}

WriteLock::WriteLock(std::initializer_list<Table> tables) : exceptionsAtStart_(std::uncaught_exceptions()) {
    std::vector<Table> wanted(tables);
    std::ranges::sort(wanted, {}, lockingRank);
    // With the room reserved, push_back() cannot fail for want of memory between a lock and its
    // entry in tables_, so the catch below unlocks exactly the tables that were locked.
    tables_.reserve(wanted.size());
    try {
        for (Table& table : wanted) {
            table.opened().lock();
            tables_.push_back(std::move(table));
        }
    } catch (...) {
        for (const Table& table : tables_)
            table.table_->unlock();
        throw;
    }
}

WriteLock::~WriteLock() noexcept(false) {
    std::exception_ptr failure;
    for (const Table& table : tables_) {
        try {
            table.table_->finishWrites();
        } catch (...) {
            // The first failure is kept, and the remaining tables are still finished and unlocked.
            failure = failure ? failure : std::current_exception();
        }
        table.table_->unlock();
    }
    // A count above the one at the start means this scope is being unwound, where a second
    // exception would end the program, so the failure is dropped. A lock made while one exception
    // is already in flight counts 1 at both ends and still throws.
    if (failure && std::uncaught_exceptions() == exceptionsAtStart_)
        std::rethrow_exception(failure);
}

Rows::Rows(Cursor cursor) : cursor_(std::move(cursor)) {}

Rows::Iterator& Rows::Iterator::operator++() {
    cursor_->next();
    return *this;
}

Rows::Iterator Rows::begin() {
    // The old batch must end before the new one starts. Otherwise the depth would go from 1 to 2,
    // no new number would be taken, and a second walk could miss what others wrote since the
    // first.
    batch_.reset();
    batch_ = std::make_unique<ReadBatch>(cursor_.table().engine());
    cursor_.first();
    return Iterator(cursor_);
}

Table::Table() = default;

Table::Table(std::shared_ptr<storage::OpenTable> table) : table_(std::move(table)) {}

Table::operator bool() const {
    return table_ != nullptr;
}

storage::OpenTable& Table::opened() const {
    if (!table_)
        throw Error("No table is open.");
    return *table_;
}

Engine& Table::engine() const {
    return opened().engine();
}

const std::string& Table::path() const {
    return opened().path();
}

const Structure& Table::structure() const {
    return opened().structure();
}

RowNumber Table::rowCount() const {
    return opened().read([&] { return table_->rowCount(); });
}

void Table::readAhead(std::span<const RowNumber> rows) const {
    storage::OpenTable& table = opened();
    table.read([&] { table.readAhead(rows); });
}

std::vector<RowNumber> Table::readAheadOneOfEach(std::span<const std::vector<RowNumber>> groups) const {
    storage::OpenTable& table = opened();
    return table.read([&] { return table.readAheadOneOfEach(groups); });
}

void Table::readAhead(const Order& order, std::span<const std::string> prefixes) const {
    std::vector<storage::Tree::Span> spans;
    for (const std::string& prefix : prefixes)
        spans.push_back({{prefix}, {prefix, storage::afterEveryRow}});
    storage::OpenTable& table = opened();
    table.read([&] { table.readAhead(order.name, spans); });
}

bool Table::hasOrder(const Order& order) const {
    return opened().hasOrder(order.name);
}

uint64_t Table::revision() const {
    return opened().read([&] { return table_->revision(); });
}

Cursor Table::cursor(const Order& order) const {
    opened();
    return {table_, order};
}

Cursor Table::find(const Order& order, std::string_view prefix) const {
    Cursor found = cursor(order);
    found.seek(prefix);
    return found;
}

Cursor Table::findLast(const Order& order, std::string_view prefix) const {
    Cursor found = cursor(order);
    found.seekLast(prefix);
    return found;
}

Cursor Table::findHighest(const Order& order, std::string_view prefix, RowNumber bound) const {
    // There are at most two passes: a disagreement in the first rebuilds the index and looks
    // again, and one in the second throws, as does a rebuild that is refused.
    for (bool isMended = false;; isMended = true) {
        Cursor found = findLast(order, prefix);
        if (opened().agreesWithRows(order.name, prefix, found.rowNumber(), found.key(), bound))
            return found;
        if (isMended || !table_->mendIndex())
            throw Error("The index order " + std::string(order.name) + " of " + path() +
                        " does not agree with the table, and cannot be rebuilt now.");
    }
}

Rows Table::rows(const Order& order, std::string_view prefix) const {
    Cursor walk = cursor(order);
    walk.setScope(prefix);
    return Rows(std::move(walk));
}

Row Table::blankRow() const {
    return Row(structure());
}

RowNumber Table::append(const Record& values) const {
    const WriteLock lock(*this);
    if (values.structure() == structure())
        return table_->append(values);
    return table_->append(blankRow().takeFrom(values));
}

void Table::appendFrom(const Table& source, const Filter& filter) const {
    const WriteLock lock(*this);
    // The source may be this very table.
    const RowNumber lastRow = source.rowCount();
    for (const Cursor& row : source.rows()) {
        // Appending to itself, a table of 3 rows would otherwise go on to its own copies from row
        // 4 and never end.
        if (row.rowNumber() > lastRow)
            break;
        if (!filter || filter(row))
            append(row);
    }
}

void Table::sync() const {
    opened().sync();
}

std::vector<std::string> Table::verify() const {
    const WriteLock lock(*this);
    return table_->verify();
}

void Table::addOrder(const Order& order) const {
    opened().addOrder(order);
}

void Table::removeOrders() const {
    opened().removeOrders();
}

void Table::reindex() const {
    opened().reindex();
}

void Table::pack() const {
    // Deleted rows are left out, so later ones move up: with row 2 of 3 deleted, row 3 becomes 2.
    opened().rewrite(structure(), rows(), storage::Numbering::Changed);
}

void Table::clear() const {
    opened().rewrite(structure(), std::nullopt, storage::Numbering::Changed);
}

void Table::addField(const Field& field) const {
    std::vector<Field> fields = structure().fields();
    fields.push_back(field);
    restructure(std::move(fields));
}

void Table::widenField(const Field& field) const {
    const Structure::Column& present = structure().column(field);
    if (field.type() != present.field.type() || field.width() < present.field.width())
        throw Error("The field " + std::string(field.name()) + " of " + path() + " can only be made wider.");
    std::vector<Field> fields = structure().fields();
    fields[present.index] = field;
    restructure(std::move(fields));
}

void Table::restructure(std::vector<Field> fields) const {
    Cursor everyRow = cursor();
    // Deleted rows must be walked too, or the rows after them would lose the numbers that
    // Numbering::Kept stands for.
    everyRow.showDeleted(true);
    // The new Structure is built before rewrite() runs, so a duplicate name or a 256th field
    // throws with the table untouched.
    table_->rewrite(Structure(std::move(fields), path()), Rows(std::move(everyRow)),
                    storage::Numbering::Kept);
}

} // namespace korlith::table
