/*
 * Takes in a received document or revision: looks up what is stored, checks the typed values,
 * questions odd dates and stores the result. lookUpDocument builds the revList that checkReceipt
 * reads, and storeReceipt looks for a duplicate again because that list may be out of date by
 * then. No state is kept between calls; what one step learns travels in its arguments.
 */
#include "register/receipt.h"

#include "core/installation.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"

#include <algorithm>

namespace korlith::documents {

namespace {

std::string alreadyReceived(Date received, DateOrder order) {
    return "This Revision has been received already, on " + received.text(order) + "." + CRLF +
           std::string(systemName) + " cannot accept the same revision twice.";
}

} // namespace

// The code comes out exactly 3 characters long, which isListed relies on: " a " becomes "a  " and
// "12AB" becomes "12A". Letter case is kept.
std::string normalRevision(std::string_view typed) {
    return padRight(trim(typed).substr(0, 3), 3);
}

DocumentState lookUpDocument(const Database& db, const DocumentKey& document, DateOrder order) {
    DocumentState state;
    const table::Cursor row = findDocument(db, document);
    if (!row)
        return state;
    state.found = true;
    state.title = row.trimmed(POPIN::DRGTITLE);
    state.size = row.trimmed(POPIN::DRGSIZE);
    std::vector<std::string> lines;
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV5, document.key())) {
        state.revList += revision[POPIV::REVNO] + ";";
        lines.push_back(revision[POPIV::REVNO] + "  " + revision[POPIV::DATERECD].text(order) + "  " +
                        revision[POPIV::TRANSNO] + "  " + revision[POPIV::DRGRESE] + "-" +
                        getDescByRef(db, {CodeList::Reasons, revision[POPIV::DRGRESE]}) + CRLF);
    }
    // Reversing the rows' key order puts the newest first; revList keeps the order of the rows.
    std::ranges::reverse(lines);
    state.previousRevisions = std::string("Previous Revisions") + CRLF +
                              "Rev  Date Recd   Trans No.        Reason for Issue" + CRLF + join(lines, "");
    return state;
}

// The ";" ties the match to the end of a code. In "A  ;B  ;" the code "B  " is found, while an
// unpadded "B" would be sought as "B;" and missed.
bool isListed(std::string_view revList, std::string_view revNo) {
    return contains(revList, std::string(revNo) + ";");
}

void checkReceipt(const Receipt& receipt, bool newDoc, std::string_view revList) {
    if (isBlank(receipt.title))
        throw Refusal("A document Title MUST be specified", "Error", "Title");
    if (isBlank(receipt.size))
        throw Refusal("A document Size MUST be specified", "Error", "Size");
    // A new document may be registered on its own, without a revision.
    if (newDoc && isBlank(receipt.revNo))
        return;
    if (isBlank(receipt.revNo))
        throw Refusal("For existing documents " + std::string(systemName) + " needs a revision." + CRLF +
                          "(USE '--' FOR DOCUMENTS SUPPLIED WITHOUT A REVISION NUMBER.",
                      "ERROR", "Revision");
    // A revision already listed passes without a reason or date; storeReceipt meets it again under
    // the lock.
    if (isListed(revList, receipt.revNo))
        return;
    if (isBlank(receipt.reason))
        throw Refusal("For existing documents, " + std::string(systemName) + " needs a 'Reason for Issue'",
                      "Error", "Reason");
    if (receipt.received.empty())
        throw Refusal("For existing documents, " + std::string(systemName) + " needs a 'Date'", "Error",
                      "DateRecd");
}

// A row with an empty date still counts as received: only a missing row answers nothing.
std::optional<Date> receivedOn(const Database& db, const RevisionKey& revision) {
    const table::Cursor row = findRevision(db, revision);
    if (!row)
        return std::nullopt;
    return row[POPIV::DATERECD];
}

std::optional<std::pair<std::string, std::string>> dateQuestion(Date received, Date today) {
    const std::string proceed =
        std::string(CRLF) + "IF THIS IS CORRECT, CLICK ON THE 'YES' BUTTON - OTHERWISE CLICK 'NO'";
    if (received.empty())
        return std::nullopt;
    // Both limits themselves pass: 14 days ahead or 360 days back raises no question, 15 or 361
    // does.
    if (received > today + 14)
        return std::pair{"The date you have entered is more than two weeks in the future." + proceed,
                         std::string("Date in Future")};
    if (received < today - 360)
        return std::pair{"The date you have entered is more than a year ago." + proceed,
                         std::string("Date in the Past")};
    return std::nullopt;
}

std::string storeReceipt(const Database& db, const Receipt& receipt, DateOrder order,
                         std::optional<Date>* receivedAlready) {
    // Held from the duplicate check to the append, so no other workstation can add the same
    // revision in between.
    const table::WriteLock lock({db.popin(), db.popiv()});
    // The reason decides whether a revision is stored; when it is blank, only the document's row
    // is written.
    const bool withRevision = !isBlank(receipt.reason);
    const RevisionKey key(receipt.document, receipt.revNo);
    // The assignment inside the condition hands the date to the caller; an empty answer lets the
    // receipt go on.
    if (receivedAlready && !isBlank(receipt.revNo) && (*receivedAlready = receivedOn(db, key)))
        return {};
    // Comes before the first write, so a refused revision leaves title and size as they were.
    if (withRevision)
        if (const std::optional<Date> received = receivedOn(db, key))
            throw Refusal(alreadyReceived(*received, order), "Existing Revision", "Revision");

    table::Cursor document = findDocument(db, receipt.document);
    if (!document) {
        table::Row added = db.popin().blankRow();
        receipt.document.writeTo(added);
        // The cursor moves to the new row so that the update below serves new and known documents
        // alike.
        document.goTo(db.popin().append(added));
    }
    document.update(
        [&](table::Row& row) { row.set(POPIN::DRGTITLE, receipt.title).set(POPIN::DRGSIZE, receipt.size); });
    if (!withRevision)
        return {};

    return addReceivedRevision(db, key, receipt.transNo, receipt.received, receipt.reason, receipt.status);
}

std::string addReceivedRevision(const Database& db, const RevisionKey& key, std::string_view transNo,
                                const Date& received, std::string_view reason, std::string_view status) {
    table::Row revision = db.popiv().blankRow();
    key.writeTo(revision);
    revision.set(POPIV::TRANSNO, transNo)
        .set(POPIV::DATERECD, received)
        .set(POPIV::DRGRESE, reason)
        .set(POPIV::DRGRETE, status)
        .set(POPIV::ISSUED, false);
    return addRevision(db, revision);
}

// A revision that is no longer there is passed over without a Refusal.
void markAwaitingIssue(const Database& db, const RevisionKey& revision) {
    table::Cursor row = findRevision(db, revision);
    if (row)
        changeRevision(db, row, [](table::Row& changed) { changed.set(POPIV::ISSUED, false); });
}

} // namespace korlith::documents
