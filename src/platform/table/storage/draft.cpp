/*
 * Builds a complete table in draft files beside the present one and puts it in place with a
 * rename. The constructor starts the row file and, where there are memo columns, the memo file;
 * rows are added next, then the index is built from them, and commit writes everything out and
 * renames. Until that rename, cleaner_ lists the drafts, so destroying the object erases them.
 */
#include "platform/table/storage/draft.h"

#include "platform/base/text.h"

namespace korlith::table::storage {
namespace {

constexpr size_t blocksToAWrite = 64;

void flushIfLarge(CachedFile& file) {
    if (file.changedBlocks() >= blocksToAWrite)
        file.flush();
}

// The flush comes first, because a sync can only secure what has already been handed to the file.
void complete(CachedFile& file, Sync sync) {
    file.flush();
    if (sync == Sync::Yes)
        file.direct().sync();
}

} // namespace

Draft::Cleaner::~Cleaner() {
    for (const std::string& path : paths)
        attempt([&] { files.erase(path); });
}

Draft::Draft(Workspace& workspace, std::string_view path, const Structure& structure,
             std::string_view container)
    : workspace_(workspace), paths_(workspace.files.fullPath(path)), cleaner_{workspace.files} {
    // Listed before the file exists: if the constructor throws later, the finished member cleaner_
    // is still destroyed and erases it. It is declared before the files, so they are destroyed
    // first.
    cleaner_.paths.push_back(draftPath(paths_.rows));
    os::File rows = workspace.files.hold(draftPath(paths_.rows));
    rows.setPath(paths_.rows);
    RowFile::format(rows, structure, container);
    rows_.emplace(workspace.cache, std::move(rows));
    rows_->header().set(TableHeader::isContainer, upper(paths_.rows).ends_with(".DBC"));
    if (!structure.memoColumns().empty()) {
        os::File memos = createCompanion(paths_.memos);
        MemoFile::format(memos);
        memos_.emplace(workspace.cache, std::move(memos));
    }
}

void Draft::add(const Record& values, bool deleted) {
    // The converted row has this table's structure, so the second call goes straight on.
    if (values.structure() != rows_->structure())
        return add(Row(rows_->structure()).takeFrom(values), deleted);
    std::string bytes(values.bytes());
    bytes.front() = deleted ? deletedMark : ' ';
    if (memos_) {
        memos_->writeAll(bytes, values);
        flushIfLarge(memos_->file());
    }
    rows_->write(rows_->count() + 1, bytes);
    flushIfLarge(rows_->file());
}

void Draft::addOrders(const std::vector<Order>& orders) {
    if (orders.empty())
        return;
    os::File file = createCompanion(paths_.index);
    IndexFile::format(file, orders, rows_->structure(), workspace_.functions);
    index_.emplace(workspace_.cache, std::move(file), *rows_, workspace_.functions);
    index_->fill({});
    rows_->header().set(TableHeader::hasIndex, true);
}

HeldFile Draft::commit(Sync sync) {
    if (memos_)
        complete(memos_->file(), sync);
    if (index_)
        complete(index_->file(), sync);
    // Set before the rename, so that the table does not appear under its own name without the
    // mark.
    rows_->writeHeader(Mark::Replacing);
    complete(rows_->file(), sync);
    workspace_.files.moveHeld(draftPath(paths_.rows), paths_.rows);
    // From here the companion drafts are needed to finish the replacement and must outlive this
    // object.
    cleaner_.paths.clear();
    return {std::move(rows_->file().direct())};
}

os::File Draft::createCompanion(const std::string& path) {
    cleaner_.paths.push_back(draftPath(path));
    return workspace_.files.open(draftPath(path), os::Access::Create);
}

} // namespace korlith::table::storage
