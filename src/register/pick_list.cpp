/*
 * Keeps picked documents as rows of a work table, with a running count beside it that toggle and
 * clear adjust with each change.
 */
#include "register/pick_list.h"

#include "core/work_tables.h"

namespace korlith::documents {

// Rows already in the table are counted once here; later changes only adjust the count.
PickList::PickList(const Session& session) : table_(openWorkTable(session, "TMPPICK")) {
    for ([[maybe_unused]] const table::Cursor& row : table_.rows())
        ++count_;
}

bool PickList::inPick(const DocumentKey& document) const {
    return table_.cursor(TMPPICK::TMPPICK).seekExact(document.key());
}

bool PickList::toggle(const DocumentKey& document) {
    table::Cursor row = table_.cursor(TMPPICK::TMPPICK);
    if (row.seekExact(document.key())) {
        row.remove();
        --count_;
        return false;
    }
    table::Row picked = table_.blankRow();
    document.writeTo(picked);
    table_.append(picked);
    ++count_;
    return true;
}

void PickList::clear() {
    table_.clear();
    count_ = 0;
}

} // namespace korlith::documents
