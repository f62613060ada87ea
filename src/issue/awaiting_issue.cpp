/*
 * Carries each tick of the pick list straight to the revision behind the row, whose ISSUED mark is
 * the opposite of the tick, after settling any interrupted issue run.
 */
#include "issue/awaiting_issue.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "database/issue_journal.h"
#include "database/revisions.h"

namespace korlith::issue {

std::string pickedMessage(int picked) {
    return "No of Documents Picked: " + std::to_string(picked);
}

namespace {

int tick(const Database& db, table::Cursor& row, bool ticked) {
    row.set(POPIS::FLAG, ticked);
    table::Cursor revision = findReceipt(db, row[POPIS::DRGNO]);
    // The row keeps its new tick even when no revision is found; only the answer differs, 0
    // instead of 1 or -1.
    if (!revision.onRow())
        return 0;
    changeRevision(db, revision, [&](table::Row& changed) { changed.set(POPIV::ISSUED, !ticked); });
    return ticked ? 1 : -1;
}

} // namespace

int tickRevision(const Database& db, table::Cursor& row, bool ticked) {
    // An issue run cut short would otherwise undo the mark when it is taken back.
    recoverIssueRun(db);
    return tick(db, row, ticked);
}

int tickAllRevisions(const Database& db, const table::Table& pickList, bool ticked) {
    recoverIssueRun(db);
    int rows = 0;
    for (table::Cursor& row : pickList.rows(TMPIS1)) {
        tick(db, row, ticked);
        ++rows;
    }
    // Rows without a revision count here too.
    return ticked ? rows : 0;
}

} // namespace korlith::issue
