/*
 * Answers single fields of documents, revisions and print-shop requests. Each getter has a finder
 * place a cursor and reads one column from it; nothing is remembered between calls, so every call
 * searches again. Callers that need several fields of one row can keep the cursor of a finder
 * instead.
 */
#include "database/document_lookups.h"

#include "platform/base/text.h"

namespace korlith {

table::Cursor findDocument(const Database& db, const DocumentKey& document) {
    return db.popin().find(POPIN::POPIN1, document.key());
}

table::Cursor findRevision(const Database& db, const RevisionKey& revision) {
    return db.popiv().find(POPIV::POPIV4, revision.key());
}

table::Cursor findReceipt(const Database& db, std::string_view drgNo) {
    // A typed "123" is first right-aligned to the eight characters that the order holds.
    return db.popiv().find(POPIV::POPIV2, runningNumber(drgNo));
}

table::Cursor findLatestRevision(const Database& db, const DocumentKey& document) {
    // The document's key is only the beginning of a POPIV5 key; date and receipt number follow it,
    // so the last match is the latest receipt.
    return db.popiv().findLast(POPIV::POPIV5, document.key());
}

std::string getLRevByDrgNo(const Database& db, const DocumentKey& document) {
    return findLatestRevision(db, document)[POPIV::REVNO];
}

std::string getLDocNoByDrgNo(const Database& db, const DocumentKey& document) {
    return findLatestRevision(db, document)[POPIV::DRGNO];
}

std::string getLReseByDrgNo(const Database& db, const DocumentKey& document) {
    return findLatestRevision(db, document)[POPIV::DRGRESE];
}

std::string getTitleByDrgNo(const Database& db, const DocumentKey& document) {
    return findDocument(db, document)[POPIN::DRGTITLE];
}

std::string getCommentsByDrgNo(const Database& db, const DocumentKey& document) {
    return findDocument(db, document)[POPIN::COMMENTS];
}

std::string getDocNoByDrgNoAndDate(const Database& db, const DocumentKey& document, Date date) {
    // Stays blank at full width when the document has no revision or none received by that date.
    std::string drgNo = POPIV::DRGNO.padded("");
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV5, document.key())) {
        // The rows rise by date, so the first later one ends the search. With receipts on the 1st,
        // 5th and 9th, the 5th answers the second. Of several on one day, the highest receipt
        // number wins.
        if (revision[POPIV::DATERECD] > date)
            break;
        drgNo = revision[POPIV::DRGNO];
    }
    return drgNo;
}

std::string getDrgReseByDrgNo(const Database& db, const RevisionKey& revision) {
    return findRevision(db, revision)[POPIV::DRGRESE];
}

std::string getDrgReteByDrgNo(const Database& db, const RevisionKey& revision) {
    return findRevision(db, revision)[POPIV::DRGRETE];
}

std::string getFileNameByDrgNo(const Database& db, const RevisionKey& revision) {
    return trim(findRevision(db, revision)[POPIV::FILENAME]);
}

std::string getTitleByDocNo(const Database& db, std::string_view drgNo) {
    // Takes two searches: the receipt number leads to a row of POPIV, and that row's MADEBY and
    // CLIENTDRG lead to the document in POPIN, which holds the title.
    return getTitleByDrgNo(db, DocumentKey(findReceipt(db, drgNo)));
}

std::string getCommentsByDocNo(const Database& db, std::string_view drgNo) {
    return getCommentsByDrgNo(db, DocumentKey(findReceipt(db, drgNo)));
}

std::string getReseByDocNo(const Database& db, std::string_view drgNo) {
    return findReceipt(db, drgNo)[POPIV::DRGRESE];
}

std::string getStatusByDocNo(const Database& db, std::string_view drgNo) {
    // The status is DRGRETE; the reason, one letter away, is DRGRESE.
    return findReceipt(db, drgNo)[POPIV::DRGRETE];
}

std::string getTransNoByDocNo(const Database& db, std::string_view drgNo) {
    return findReceipt(db, drgNo)[POPIV::TRANSNO];
}

std::string getDrgNoByDocNo(const Database& db, std::string_view drgNo) {
    // The argument is the column DRGNO, whereas the answer is CLIENTDRG, despite the name.
    return findReceipt(db, drgNo)[POPIV::CLIENTDRG];
}

Date getDateRecdByDocNo(const Database& db, std::string_view drgNo) {
    return findReceipt(db, drgNo)[POPIV::DATERECD];
}

std::string getLpoRefByLpoNo(const Database& db, std::string_view lpoNo) {
    // Request numbers have the same eight-character form as receipt numbers.
    return db.poplo().find(POPLO::POPLO1, runningNumber(lpoNo))[POPLO::LPOREF];
}

} // namespace korlith
