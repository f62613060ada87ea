/*
 * Searches and steps through a table's rows in index order, or by row number when the order's name
 * is empty, and checks an index against the rows it lists. tag() turns an order's name into its
 * Tag, and a null result sends the caller down the row number path. find sets a Position, accept
 * stamps it with the table's revision, and step goes on from its place in the leaf while that
 * revision holds, or else searches afresh from its key and row. agreesWithRows tests one search's
 * answer against a few rows, while verify goes through whole orders.
 */
#include "platform/table/storage/open_table.h"

namespace korlith::table::storage {

bool OpenTable::hasOrder(std::string_view name) const {
    return name.empty() || (index_ && index_->find(name));
}

Tag* OpenTable::tag(std::string_view name) const {
    Tag* found = name.empty() || !index_ ? nullptr : index_->find(name);
    if (!found && !name.empty())
        throw Error(path() + " has no index order " + std::string(name) + ".");
    return found;
}

bool OpenTable::find(std::string_view order, Target target, Direction direction, Position& found) {
    if (Tag* ordered = tag(order))
        return ordered->tree().find(target, direction, found) && accept(found);
    if (!target.key.empty())
        throw Error("A key cannot be sought in " + path() + " without an index order.");
    // Rows count from 1, so a target of 0 means the start. A target lies just before its row: for
    // row 7, forward finds 7 and backward finds 6. Backward from afterEveryRow is cut down to the
    // last row, and backward from row 1 gives 0, which the range check refuses.
    const RowNumber start = std::max<RowNumber>(target.row, 1);
    found.key.clear();
    found.row = direction == Direction::Forward ? start : std::min(start - 1, rowCount());
    return found.row >= 1 && found.row <= rowCount();
}

void OpenTable::readAhead(std::string_view order, std::span<const Tree::Span> spans) {
    if (Tag* ordered = tag(order))
        ordered->tree().readAhead(spans);
}

bool OpenTable::step(std::string_view order, const Position& from, Direction direction, Position& found) {
    const bool isForward = direction == Direction::Forward;
    Tag* ordered = tag(order);
    // A change may have moved entries between leaves, so a position of another revision is good
    // only for its key and row. From row 7, the target is 8 going forward, just past the entry,
    // and 7 going backward, just before it.
    if (!ordered || from.revision != revision_) {
        if (!find(order, {from.key, isForward ? from.row + 1 : from.row}, direction, found))
            return false;
    } else {
        found = from;
        if (!ordered->tree().step(found, direction) || !accept(found))
            return false;
    }
    // Were it not for this, a loop in a damaged index would be walked for ever.
    const auto moved = std::tie(found.key, found.row) <=> std::tie(from.key, from.row);
    // Keys of different lengths are not compared, since a start may hold only the beginning of a
    // key.
    if (found.key.size() == from.key.size() && (isForward ? moved <= 0 : moved >= 0))
        index_->file().damaged("its keys are out of order");
    return true;
}

/// Always true, as a search that found an entry answers.
bool OpenTable::accept(Position& found) const {
    if (found.row == 0 || found.row > rowCount())
        index_->file().damaged("it lists a row that the table lacks");
    // This stamp is what lets step trust the leaf and index in the position.
    found.revision = revision_;
    return true;
}

std::string OpenTable::filedKey(std::string_view order, RowNumber row) {
    return read([&] {
        Tag* ordered = tag(order);
        return ordered && row <= rowCount() ? ordered->filedKey(row) : std::string();
    });
}

// Answers false if the rows disprove what a search for the prefix found, where a found of 0 means
// that it found nothing. The found row must still give foundKey, and no live row looked at may
// have the prefix and file after it. With row 7 found under "A", a live row 9 that also has the
// key "A" is one the index missed.
bool OpenTable::agreesWithRows(std::string_view order, std::string_view prefix, RowNumber found,
                               std::string_view foundKey, RowNumber bound) {
    return read([&] {
        Tag* ordered = tag(order);
        if (!ordered)
            return true;
        const KeyExpression& expression = ordered->expression();
        const ReadBatch forKeyFunctions(engine());
        if (found > 0 && (found > rowCount() || expression.keyOf(storedRow(found)) != foundKey))
            return false;
        bool hasLiveRow = false;
        const auto filesAfter = [&](RowNumber row) {
            const std::string bytes = storedRow(row);
            if (bytes.front() == deletedMark)
                return false;
            hasLiveRow = true;
            const std::string key = expression.keyOf(bytes);
            return key.starts_with(prefix) && (found == 0 || std::tie(key, row) > std::tie(foundKey, found));
        };
        if (bound > 0 && bound <= rowCount() && filesAfter(bound))
            return false;
        // A number held by a deleted row may be given again, but not one that a live row holds: past a tail
        // of deleted rows, the last live row bounds it.
        hasLiveRow = false;
        const RowNumber lastBlock = rows_->firstInLastBlock();
        for (RowNumber row = lastBlock; row <= rowCount(); ++row) {
            if (filesAfter(row))
                return false;
        }
        for (RowNumber row = lastBlock - 1; row > 0 && !hasLiveRow; --row) {
            if (filesAfter(row))
                return false;
        }
        return true;
    });
}

std::vector<std::string> OpenTable::verify() {
    const ReadBatch forKeyFunctions(engine());
    std::vector<std::string> faults;
    // Each order's pages are found among these, read once for all of them.
    Branches branches;
    std::optional<Error> unread;
    if (index_) {
        try {
            // Entries whose filing was put off must be in the tree before its pages are read.
            index_->fileDeferred();
            branches = index_->readBranches();
        } catch (const Error& error) {
            // Kept rather than thrown, so that each order reports it under its own name.
            unread = error;
        }
    }
    for (Tag& tag : tags()) {
        // Caught one order at a time, so that a fault in one does not keep the rest from being
        // checked.
        try {
            if (unread)
                throw *unread;
            tag.verify(branches);
        } catch (const Error& error) {
            faults.push_back("Order " + tag.name() + " of " + path() + ": " + error.what());
        }
    }
    return faults;
}

} // namespace korlith::table::storage
