/*
 * Looks up a typed document for the pick list, appends it, and finds rows already listed.
 * lookUpAddition() checks the originator and number against the register, the received revisions
 * and the list, and the Addition it answers is what addToPickList() takes. Nothing is written
 * before that second call, which does not look at `addable` itself, so its caller must.
 */
#include "issue/pick_additions.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace korlith::issue {

Addition lookUpAddition(const Database& db, const table::Table& pickList, std::string_view madeBy,
                        std::string_view clientDrg) {
    if (isBlank(madeBy))
        throw Refusal("Sorry, you must complete the Originator BEFORE showing details", "Error",
                      "Originator");
    if (isBlank(clientDrg))
        throw Refusal("Sorry, you must complete the Document Number BEFORE showing details", "Error",
                      "DocumentNo");
    const DocumentKey document(upper(trim(madeBy)), upper(clientDrg));
    Addition addition;
    const table::Cursor found = findDocument(db, document);
    if (!found) {
        addition.message = "Document Not Found";
        return addition;
    }
    addition.message = "Existing Document";
    addition.title = found.trimmed(POPIN::DRGTITLE);
    table::Cursor revision = db.popiv().cursor(POPIV::POPIV1);
    // The key names no revision, so this lands on the document's last row in POPIV1 order.
    if (!revision.seekLast(document.key())) {
        addition.message = "Document Not Received Yet! (No Revisions Found)";
        return addition;
    }
    addition.revNo = revision[POPIV::REVNO];
    addition.drgNo = revision[POPIV::DRGNO];
    // Sought without a revision, so a document listed at revision A is not addable at B either.
    // The revision fields stay filled although `addable` is false.
    if (table::Cursor listed = pickList.cursor(TMPIS1); listed.seek(document.key())) {
        addition.message = "Document Already On Transmittal";
        return addition;
    }
    addition.addable = true;
    return addition;
}

void addToPickList(const table::Table& pickList, const DocumentKey& document, const Addition& revision) {
    table::Row added(pickList.structure());
    document.writeTo(added);
    added.set(POPIS::DRGNO, revision.drgNo).set(POPIS::REVNO, revision.revNo).set(POPIS::FLAG, true);
    pickList.append(added);
}

std::optional<table::RowNumber> findInPickList(const table::Table& pickList, std::string_view madeBy,
                                               std::string_view clientDrg) {
    // The reference is padded first, so that "AB" never finds the documents of "ABC".
    const std::string key = POPIS::MADEBY.padded(upper(trim(madeBy))) + trimRight(upper(clientDrg));
    table::Cursor row = pickList.cursor(TMPIS1);
    // The number is not padded, so it matches as a beginning: "12" stops at the first of "120" and
    // "125", and a blank number at the originator's first row.
    if (!row.seek(key))
        return std::nullopt;
    return row.rowNumber();
}

} // namespace korlith::issue
