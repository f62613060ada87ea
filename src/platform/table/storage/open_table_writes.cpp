/*
 * Applies changes of rows, with their index keys and memos, to the cache, and carries them from
 * there to the files. A change passes through prepareToWrite, which refuses before anything is
 * touched, and then applyChange, which gives the table a new revision and commits if the cache is
 * crowded. For a commit, writeChanges sets a mark in the header ahead of the changed blocks, and
 * makeFinal replaces it once they are written. A table in work use is not enlisted by its changes,
 * so it stays in the cache until crowding or an explicit commit. After abandonChanges the table is
 * stale and must be settled before its next write.
 */
#include "platform/table/storage/open_table.h"

#include <cerrno>

namespace korlith::table::storage {

/// Runs a change to the cache. One that fails half done takes all unwritten changes with it.
template <typename Change>
void OpenTable::applyChange(const Change& change) {
    beginChange();
    try {
        change();
    } catch (...) {
        // beginChange does not enlist a table in work use, and abandon has to reach this one too.
        workspace_.enlist(*this);
        workspace_.abandon();
        throw;
    }
    endChange();
}

RowNumber OpenTable::append(const Record& values) {
    prepareToWrite();
    std::string bytes(values.bytes());
    bytes.front() = ' ';
    // All keys in one piece of memory, since bulk writes append many rows.
    std::string keys;
    // Worked out before the change begins, so that an expression that fails leaves rows and index
    // as they were. Key lengths of 10 and 4 give 14 characters, which are cut up again below in
    // the same order of tags. The pointer is taken after resize, which may move the memory.
    for (Tag& tag : tags()) {
        keys.resize(keys.size() + tag.keyLength(), ' ');
        tag.expression().write(bytes, keys.data() + keys.size() - tag.keyLength());
    }
    if (memos_)
        memos_->writeAll(bytes, values);
    const RowNumber number = rowCount() + 1;
    applyChange([&] {
        rows_->write(number, bytes);
        std::string_view rest = keys;
        for (Tag& tag : tags()) {
            tag.add(number, rest.substr(0, tag.keyLength()));
            rest.remove_prefix(tag.keyLength());
        }
    });
    return number;
}

void OpenTable::update(RowNumber number, const Row& values) {
    prepareToWrite();
    // The converted row has this table's structure, so the second call goes past this line.
    if (values.structure() != structure_)
        return update(number, Row(structure_).takeFrom(values));
    const std::string former = storedRow(number);
    std::string bytes(values.bytes());
    // An update leaves the deletion mark as it was.
    bytes.front() = former.front();
    const std::vector<std::string> keys = keysOf(bytes);
    for (const Structure::Column& column : structure_.memoColumns()) {
        const std::string memo = values[MemoField(column.field.name())];
        // An unchanged memo keeps its former reference, so that no second copy is written and the
        // rows can still compare equal below.
        if (memo == memos_->read(former, column))
            former.copy(&bytes[column.offset], column.field.width(), column.offset);
        else
            memos_->write(bytes, column, memo);
    }
    const std::vector<std::string> formerKeys = filedKeys(number);
    // The keys are compared as well, since a key function may now answer differently for the same
    // bytes.
    if (bytes == former && keys == formerKeys)
        return;
    applyChange([&] {
        rows_->write(number, bytes);
        refile(number, formerKeys, keys);
    });
}

void OpenTable::markDeleted(RowNumber number, bool deleted) {
    prepareToWrite();
    // Only the row's first byte is written. The index is left alone, so a deleted row keeps its
    // entries.
    applyChange([&] { rows_->write(number, std::string(1, deleted ? deletedMark : ' ')); });
}

// Runs a change made elsewhere that may alter what key functions answer for this row, then files
// the row under its new keys. While it runs, openRekeys_ keeps the Rekeying mark from being
// cleared.
void OpenTable::rekey(RowNumber number, const std::function<void()>& change) {
    prepareToWrite();
    if (!hasFunctionKeys())
        return change();
    // A mark must be in the file before anything that `change` writes is. Enlisted now, this table is
    // marked first by whichever commit writes that; one in work use is written on its own, so it is marked
    // at once.
    ++openRekeys_;
    std::exception_ptr failure;
    try {
        applyChange([&] {
            if (workUses_ > 0 && rows_->header().mark() != Mark::Rekeying)
                rows_->header().writeMark(headerFile(), Mark::Rekeying);
        });
        change();
    } catch (...) {
        failure = std::current_exception();
    }
    // Lowered first, because the refiling below may itself commit and should then be able to clear
    // the mark.
    --openRekeys_;

    // What `change` wrote before it failed stands too.
    if (!isStale_)
        applyChange([&] { refile(number, filedKeys(number), keysOf(storedRow(number))); });
    if (failure)
        std::rethrow_exception(failure);
}

void OpenTable::finishWrites() {
    // Inside another lock, the outermost one does the finishing.
    if (lockDepth_ > 1)
        return;
    if (hasChanges_ && workUses_ == 0)
        commit();
    // The writer's calls had already returned when these changes were dropped, so this is where it
    // learns of the loss.
    if (lostChanges_)
        throw Error("The changes to " + path() + " could not be saved.");
}

void OpenTable::sync() {
    // What follows syncs the files themselves, so changes still in the cache must be written
    // first.
    if (hasChanges_)
        commit();
    if (memos_)
        memos_->file().direct().sync();
    if (index_)
        index_->file().direct().sync();
    headerFile().sync();
}

void OpenTable::writeChanges() {
    if (index_)
        index_->fileDeferred();
    // Memos go out before the rows that refer to them, so that no row in the file points to text
    // not yet written.
    if (memos_)
        memos_->file().flush();
    // The former rows are saved at the file's end before the mark that tells recovery to look for
    // them. Without any to save, the plain Writing mark is enough.
    flushFiles(rows_->saveOverwritten() ? Mark::Overwriting : Mark::Writing);
}

void OpenTable::makeFinal(bool othersFollow) {
    // Read now, since writeHeader replaces the mark.
    const bool savedRows = rows_->header().mark() == Mark::Overwriting;
    // A key function may have answered from changes to other tables that are not final yet.
    const bool keysMayDiffer = openRekeys_ > 0 || (othersFollow && hasFunctionKeys());
    rows_->writeHeader(keysMayDiffer ? Mark::Rekeying : Mark::None);
    hasChanges_ = false;
    // Cuts off the saved former rows, which are of no use once the header is final.
    if (savedRows)
        attempt([&] { rows_->trim(); });
}

// For use when the other tables' changes are final too, so that keys computed from them can be
// relied on.
void OpenTable::confirmKeys() {
    if (rows_->header().mark() != Mark::Rekeying || openRekeys_ > 0)
        return;
    // The changes are final, so this is no failure: a mark left standing only costs a rebuild.
    if (!attempt([&] { rows_->header().writeMark(headerFile(), Mark::None); }))
        isStale_ = true;
}

void OpenTable::abandonChanges() {
    // Must come before hasChanges_ is cleared. Without a lock held, no writer is left to be told.
    lostChanges_ = lostChanges_ || (hasChanges_ && lockDepth_ > 0);
    hasChanges_ = false;
    isStale_ = true;
    if (index_)
        std::ranges::for_each(index_->tags(), &Tag::forget);
}

/// Throws, before anything is changed, if the table cannot be written.
void OpenTable::prepareToWrite() {
    if (!isWritable_)
        throw os::fileError("write", path(), -EACCES);
    if (isStale_ || repairFailure_) {
        isStale_ = true;
        settle();
    }
    if (repairFailure_)
        throw *repairFailure_;
    // The results are dropped: an expression that cannot be had fails here, before any change.
    std::ranges::for_each(tags(), &Tag::expression);
}

void OpenTable::beginChange() {
    hasChanges_ = true;
    revision_ = workspace_.newRevision();
    if (workUses_ == 0)
        workspace_.enlist(*this);
}

void OpenTable::endChange() {
    // Counts the changed blocks of all the table's files, since they share one cache. This commits
    // even a table in work use.
    const size_t changedBlocks = rows_->file().changedBlocks() +
                                 (index_ ? index_->file().changedBlocks() : 0) +
                                 (memos_ ? memos_->file().changedBlocks() : 0);
    if (workspace_.cache.isCrowdedBy(changedBlocks))
        commit();
}

// Both lists follow the order of tags(). If only the second key differs, only the second tag is
// touched.
void OpenTable::refile(RowNumber number, const std::vector<std::string>& from,
                       const std::vector<std::string>& to) {
    for (size_t index = 0; index < to.size(); ++index) {
        if (from[index] != to[index])
            tags()[index].move(number, from[index], to[index]);
    }
}

std::string OpenTable::storedRow(RowNumber number) {
    if (number > rowCount())
        throw RowGone();
    std::string bytes = structure_.blankBytes();
    rows_->read(number, bytes);
    return bytes;
}

// The keys that the bytes give now, whereas filedKeys tells what the index holds. Where key
// functions are used, the two can differ.
std::vector<std::string> OpenTable::keysOf(std::string_view bytes) {
    std::vector<std::string> keys;
    keys.reserve(tags().size());
    for (Tag& tag : tags())
        keys.push_back(tag.expression().keyOf(bytes));
    return keys;
}

std::vector<std::string> OpenTable::filedKeys(RowNumber number) {
    std::vector<std::string> keys;
    for (Tag& tag : tags())
        keys.push_back(tag.filedKey(number));
    return keys;
}

bool OpenTable::hasFunctionKeys() {
    return std::ranges::any_of(tags(), [](Tag& tag) { return tag.expression().callsFunction(); });
}

void OpenTable::flushFiles(Mark mark) {
    // The mark is written straight to the file ahead of the blocks, so that a write cut short can
    // be recognised.
    rows_->header().writeMark(headerFile(), mark);
    rows_->file().flush();
    if (index_) {
        index_->stamp();
        index_->file().flush();
    }
}

void OpenTable::commit() {
    // A table in work use has not been enlisted yet, and the workspace's commit would pass it by.
    workspace_.enlist(*this);
    workspace_.commit();
}

} // namespace korlith::table::storage
