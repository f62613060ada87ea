/*
 * Changes or deletes one received revision, or adds a further one to a known document. Receipt
 * numbers pass through runningNumber before a search, and rows are found and written under one
 * lock on the tables involved. Changes to a single field go through change, while editReceipt also
 * writes the document's title and the issue lines.
 */
#include "register/revision_changes.h"

#include "database/document_lookups.h"
#include "database/issue_journal.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "register/receipt.h"

namespace korlith::documents {

namespace {

/// The receipt's row, which must still be there.
table::Cursor receipt(const Database& db, std::string_view drgNo) {
    table::Cursor row = findReceipt(db, runningNumber(drgNo));
    if (!row)
        throw Refusal("This revision has been deleted at another workstation; the change has not been saved.",
                      "Error");
    return row;
}

// Looks the row up only once the lock is held, so it cannot be deleted between the search and the
// write.
void change(const Database& db, std::string_view drgNo, const std::function<void(table::Row&)>& write) {
    const table::WriteLock lock({db.popin(), db.popiv()});
    table::Cursor row = receipt(db, drgNo);
    changeRevision(db, row, write);
}

} // namespace

void checkRevisionValues(const RevisionValues& values) {
    if (isBlank(values.revNo))
        throw Refusal("Sorry, you must complete the Revision", "Error", "REVNO");
    if (values.received.empty())
        throw Refusal("Sorry, you must complete the Date", "Error", "DATERECD");
    if (isBlank(values.reason))
        throw Refusal("Sorry, you must complete the Reason for Issue (to us)", "Error", "DRGRESE");
}

Addition addFurtherRevision(const Database& db, const DocumentKey& document, const RevisionValues& values) {
    checkRevisionValues(values);
    const table::WriteLock lock({db.popin(), db.popiv()});
    table::Cursor row = findDocument(db, document);
    if (!row)
        throw Refusal("Sorry, Cannot Add using this method", "Error");
    // Written before the duplicate check, because the title is kept even when the revision exists.
    row.set(POPIN::DRGTITLE, values.title);
    const RevisionKey key(document, values.revNo);
    // The existing row is copied into the answer, so the caller still has its values once the lock
    // is released.
    if (const table::Cursor existing = findRevision(db, key))
        return {existing[POPIV::DRGNO], table::Row(existing)};

    return {addReceivedRevision(db, key, values.transNo, values.received, values.reason, values.status),
            std::nullopt};
}

void editReceipt(const Database& db, const DocumentKey& document, std::string_view drgNo,
                 const RevisionValues& values, DateOrder order) {
    checkRevisionValues(values);
    // The issue lines are locked too, since they carry their own copy of the revision code.
    const table::WriteLock lock({db.popin(), db.popiv(), db.popis()});
    table::Cursor row = findDocument(db, document);
    if (!row)
        throw Refusal("Sorry, Cannot Locate Document (PopIN)", "Error");
    const std::string number = runningNumber(drgNo);
    const RevisionKey key(document, values.revNo);
    // A receipt may find itself here: number 12 holding "A" can be saved with "A" again, but not
    // with a "B" held by number 15.
    if (const table::Cursor other = findRevision(db, key); other && other.view(POPIV::DRGNO) != number)
        throw Refusal("This document already has a revision " + trimRight(values.revNo) + ", received on " +
                          other[POPIV::DATERECD].text(order) + "." + CRLF +
                          "Two receipts of one document cannot hold the same revision.",
                      "Existing Revision", "REVNO");
    // Found before the title is written, so a receipt deleted meanwhile changes nothing.
    table::Cursor revision = receipt(db, number);
    row.set(POPIN::DRGTITLE, values.title);
    changeRevision(db, revision, [&](table::Row& changed) {
        changed.set(POPIV::TRANSNO, values.transNo)
            .set(POPIV::REVNO, values.revNo)
            .set(POPIV::DATERECD, values.received)
            .set(POPIV::DRGRESE, values.reason)
            .set(POPIV::DRGRETE, values.status);
    });
    // Without this the issue lines would keep the old code.
    for (table::Cursor& line : db.popis().rows(POPIS::POPIS, number))
        line.set(POPIS::REVNO, values.revNo);
}

void setIssued(const Database& db, std::string_view drgNo, bool issued) {
    // An issue run cut short would otherwise undo the mark when it is taken back.
    recoverIssueRun(db);
    change(db, drgNo, [&](table::Row& row) { row.set(POPIV::ISSUED, issued); });
}

void clearFileName(const Database& db, std::string_view drgNo) {
    change(db, drgNo, [](table::Row& row) { row.set(POPIV::FILENAME, ""); });
}

void checkReceiptDeletable(const Database& db, std::string_view drgNo) {
    // POPIS is searched by receipt number, and a single line found is enough to refuse.
    if (db.popis().find(POPIS::POPIS, runningNumber(drgNo)).onRow())
        throw Refusal(std::string("Unable To Delete - Issues Exist.") + CRLF +
                          "Delete distribution first - then delete revision",
                      "Unable to Delete", "Grid1");
}

void deleteReceipt(const Database& db, std::string_view drgNo) {
    const table::WriteLock lock({db.popin(), db.popiv(), db.popis()});
    // Tested under the lock, so an issue added since any earlier check still prevents the
    // deletion.
    checkReceiptDeletable(db, drgNo);
    table::Cursor row = findReceipt(db, runningNumber(drgNo));
    // A receipt that is already gone needs no deleting, so no Refusal is raised.
    if (row)
        deleteRevision(db, row);
}

} // namespace korlith::documents
