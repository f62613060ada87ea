/*
 * Replaces a table's index, or its rows along with their companions, by building the new files as
 * drafts and moving them into place. The operations start with prepareToReplace, which insists on
 * exclusive, writable access and gets waiting changes and repairs out of the way. The members that
 * hold the open files are exchanged only after the new files stand, so a failure while drafting
 * leaves the old ones in use.
 */
#include "platform/base/text.h"
#include "platform/table/storage/open_table.h"

#include <cerrno>

namespace korlith::table::storage {

void OpenTable::addOrder(const Order& order) {
    prepareToReplace();
    std::vector<Order> wanted{order};
    // These point into the present index, which therefore has to live until the new one has been
    // filled.
    std::vector<Tag*> kept;
    for (Tag& tag : tags()) {
        if (!equalsIgnoringCase(tag.name(), order.name)) {
            wanted.push_back(tag.order());
            kept.push_back(&tag);
        }
    }
    replaceIndex(wanted, kept);
}

void OpenTable::removeOrders() {
    prepareToReplace();
    workspace_.files.erase(paths_.index);
    index_.reset();
    flagIndex(false);
}

void OpenTable::reindex() {
    prepareToReplace();
    // No present tag is passed on, so the old trees are not offered as a source for the new ones.
    if (index_)
        replaceIndex(orders(), {});
}

void OpenTable::rewrite(const Structure& structure, std::optional<Rows> rows, Numbering numbering) {
    prepareToReplace();
    Draft draft(workspace_, path(), structure, rows_->container());
    // Without rows, the draft gets the structure and the orders alone.
    if (rows) {
        for (const Cursor& row : *rows) {
            draft.add(row, row.isDeleted());
            // Rows that come in their stored order are read in long runs.
            rows_->readOnFrom(row.rowNumber() + 1);
        }
    }
    const ReadBatch forKeyFunctions(engine());
    draft.addOrders(orders());
    replaceWith(draft, numbering);
}

void OpenTable::replaceWith(Draft& draft, Numbering numbering) {
    // The engine must not be left with changes to write to files that are gone.
    if (hasChanges_)
        commit();
    auto rows = std::make_unique<RowFile>(workspace_.cache, draft.commit(syncForReplacing()).file);
    // The index was built with a reference to the row file, so it goes before rows_ is replaced.
    index_.reset();
    memos_.reset();
    rows_ = std::move(rows);
    structure_ = rows_->structure();
    // The comparison adds 1 or 0, so the count rises only when row numbers have changed.
    numbering_ += numbering == Numbering::Changed;
    lacksCompanions_ = isStale_ = true;
    identity_ = headerFile().identity();
    // The change has been made. If its files cannot be settled now, the next use tries again and reports it.
    attempt([&] { settle(); });
}

void OpenTable::prepareToReplace() {
    if (!isWritable_)
        throw os::fileError("write", path(), -EACCES);
    if (!isExclusive_)
        throw Error(path() + " must be opened exclusively for this.");
    if (hasChanges_)
        commit();
    // A repair that failed before is tried again by the empty read below, and only a failure that
    // remains is thrown.
    isStale_ = isStale_ || repairFailure_;
    read([] {});
    if (repairFailure_)
        throw *repairFailure_;
}

std::vector<Order> OpenTable::orders() const {
    std::vector<Order> orders;
    for (const Tag& tag : tags())
        orders.push_back(tag.order());
    return orders;
}

Sync OpenTable::syncForReplacing() const {
    // A table in work use, or one without rows, does not wait for the disk.
    return workUses_ == 0 && rowCount() > 0 ? Sync::Yes : Sync::No;
}

void OpenTable::replaceIndex(const std::vector<Order>& orders, const std::vector<Tag*>& kept) {
    os::FileSystem& files = workspace_.files;
    const std::string draft = draftPath(paths_.index);
    try {
        const ReadBatch forKeyFunctions(engine());
        os::File file = files.open(draft, os::Access::Create);
        IndexFile::format(file, orders, structure_, workspace_.functions);
        auto index =
            std::make_unique<IndexFile>(workspace_.cache, std::move(file), *rows_, workspace_.functions);
        index->fill(kept);
        // Done before the move, so that the draft's contents are on disk when it takes the index's
        // name.
        if (syncForReplacing() == Sync::Yes)
            index->file().direct().sync();
        flagIndex(true);
        files.moveHeld(draft, paths_.index);
        index->file().direct().setPath(paths_.index);
        index_ = std::move(index);
        // Positions taken from the old index name leaves that mean nothing in the new one. A new
        // revision makes step search again by key.
        revision_ = workspace_.newRevision();
    } catch (...) {
        // A failure to erase the draft must not take the place of the error that led here.
        attempt([&] { files.erase(draft); });
        throw;
    }
}

void OpenTable::flagIndex(bool hasIndex) {
    // Works on a copy, so that the header in memory changes only once the write has succeeded.
    TableHeader header = rows_->header();
    if (header.has(TableHeader::hasIndex) == hasIndex)
        return;
    header.set(TableHeader::hasIndex, hasIndex);
    header.write(headerFile(), header.mark());
    rows_->header() = header;
}

} // namespace korlith::table::storage
