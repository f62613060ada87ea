#include "platform/table/storage/workspace.h"

#include "platform/table/storage/open_table.h"

namespace korlith::table::storage {

void Workspace::beginBatch() {
    if (batchDepth_++ == 0)
        interruptBatch();
}

void Workspace::owe(OpenTable& table) {
    if (std::ranges::find(owing_, &table) == owing_.end())
        owing_.push_back(&table);
}

bool Workspace::confirmGathered() {
    bool isSound = true;
    for (OpenTable* table : std::exchange(owing_, {}))
        isSound = table->confirmReads() && isSound;
    return isSound;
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
