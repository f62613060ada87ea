/*
 * Numbers read batches, tracks which tables still owe a check of their header, and carries the
 * pending changes of several tables through one commit. Tables enter the two lists through owe()
 * and enlist(), at most once each. confirmGathered() empties the first list, and commit() or
 * abandon() the second.
 */
#include "platform/table/storage/workspace.h"

#include "platform/table/storage/open_table.h"

namespace korlith::table::storage {

void Workspace::beginBatch() {
    // Only the outermost batch takes a new number; a nested one keeps it, so its tables need not
    // look again.
    if (batchDepth_++ == 0)
        interruptBatch();
}

void Workspace::owe(OpenTable& table) {
    if (std::ranges::find(owing_, &table, &Owing::table) == owing_.end())
        owing_.push_back({&table, table.revision()});
}

bool Workspace::confirmGathered() {
    // A table that took another header meanwhile would only be compared with what it took.
    bool isSound = !std::exchange(hasLostOwing_, false);
    // isSound comes last so that each table is still asked after one has failed.
    for (const Owing& owing : std::exchange(owing_, {}))
        isSound = owing.table->confirmReads() && owing.table->revision() == owing.revision && isSound;
    return isSound;
}

void Workspace::forgive(OpenTable& table) {
    // What it read can no longer be confirmed.
    hasLostOwing_ =
        std::erase_if(owing_, [&](const Owing& owing) { return owing.table == &table; }) > 0 || hasLostOwing_;
}

void Workspace::enlist(OpenTable& table) {
    if (std::ranges::find(changed_, &table) == changed_.end())
        changed_.push_back(&table);
}

void Workspace::commit() {
    try {
        for (OpenTable* table : changed_)
            table->writeChanges();
        for (OpenTable* table : changed_)
            table->makeFinal(table != changed_.back());
        for (OpenTable* table : changed_)
            table->confirmKeys();
    } catch (...) {
        abandon();
        throw;
    }
    changed_.clear();
}

void Workspace::abandon() {
    for (OpenTable* table : std::exchange(changed_, {}))
        table->abandonChanges();
}

} // namespace korlith::table::storage
