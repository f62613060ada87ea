/*
 * Adds a single document to a transmittal that already exists. lookUpDocument finds the document
 * and its latest revision and tells whether it can be added, getIssueType proposes copies and
 * sizes from the company's settings, and addLine stores the line. addLine writes to POPIS and to
 * the caller's table of lines, so that the two stay in step.
 */
#include "transmittals/transmittal_addition.h"

#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_journal.h"
#include "platform/base/text.h"
#include "platform/table/table.h"
#include "transmittals/transmittal_details.h"

namespace korlith::transmittals {

// Missing input throws a Refusal, while the outcome of the search comes back as a message. Only a
// document that passes every check is marked addable.
DocumentToAdd lookUpDocument(const Database& db, const table::Table& lines, std::string_view nameRef,
                             std::string_view madeBy, std::string_view clientDrg) {
    if (isBlank(madeBy))
        throw Refusal("Sorry, you must complete the Originator BEFORE showing details", "Error");
    if (isBlank(clientDrg))
        throw Refusal("Sorry, you must complete the Document Number BEFORE showing details", "Error");
    const DocumentKey document(upper(madeBy), upper(clientDrg));
    const table::Cursor found = findDocument(db, document);
    if (!found)
        return {.message = "Document Not Found"};
    DocumentToAdd result{.message = "Existing Document", .drgTitle = found[POPIN::DRGTITLE]};
    // Received last by date, and on one date the revision code that comes last.
    const table::Cursor latest = db.popiv().findLast(POPIV::POPIV1, document.key());
    if (!latest) {
        result.message = "Document Not Received Yet! (No Revisions Found)";
        return result;
    }
    result.revNo = latest[POPIV::REVNO];
    result.drgNo = latest[POPIV::DRGNO];
    // The key is made of company and document without the revision, so another revision of a
    // document already listed counts as present too.
    if (lines.find(detailsLinesOrder, companyRef(nameRef) + document.key())) {
        result.message = "Document Already On Transmittal";
        return result;
    }
    result.addable = true;
    return result;
}

Copies getIssueType(const Database& db, std::string_view nameRef, const DocumentKey& document) {
    const std::string size = findDocument(db, document)[POPIN::DRGSIZE];
    // A blank size is not looked up; two blanks stand for having no reduced size.
    const std::string reduced =
        isBlank(size) ? std::string(2, ' ') : findCode(db, {CodeList::Sizes, size})[POPPM::MAPPEDTO];
    const table::Cursor company = findCompany(db, nameRef);
    const int64_t full = company[POPNM::FSCOPIES], shotDown = company[POPNM::SDCOPIES];
    Copies copies{.fullSize = std::string(2, ' '), .shotDown = std::string(2, ' ')};
    // A company with both counts at 0 still gets one copy in the document's own size.
    if (full == 0 && shotDown == 0) {
        copies.fsCopies = 1;
        copies.fullSize = size;
    } else if (full != 0) {
        copies.fsCopies = full;
        copies.fullSize = size;
        // For an A1 document that maps to A3, a company with 2 full and 1 reduced gets 2 of A1 and
        // 1 of A3. Without a mapped size the reduced copies are left out.
        if (shotDown != 0 && !isBlank(reduced)) {
            copies.sdCopies = shotDown;
            copies.shotDown = reduced;
        }
    } else {
        // When a company takes reduced copies only, they go into the full-size fields: counts of 0
        // and 1 give 1 copy of A3 there. Without a mapped size the document's own size is used.
        copies.fsCopies = shotDown;
        copies.fullSize = isBlank(reduced) ? size : reduced;
    }
    return copies;
}

void addLine(const Database& db, const table::Table& lines, std::string_view issuRef,
             std::string_view nameRef, const NewLine& line) {
    if (isBlank(line.drgRese))
        throw Refusal("The Reason for Issue has not been completed", "Error", "DrgRese");
    if (isBlank(line.revNo))
        throw Refusal("The Document Revision has not been completed", "Error");
    recoverIssueRun(db);
    const table::WriteLock lock({db.popis(), db.poptr()});
    // Read under the lock, since the transmittal may have been deleted after the form was opened.
    const table::Cursor transmittal = db.poptr().find(POPTR::POPTR, runningNumber(issuRef));
    if (!transmittal)
        throw Refusal(transmittalGone, "Error");
    table::Row row = db.popis().blankRow();
    line.document.writeTo(row);
    // The issue date, MCINO and BATCH are copied from the transmittal, so the new line agrees with
    // it.
    row.set(POPIS::ISSUREF, transmittal[POPTR::ISSUREF]).set(POPIS::ISSUDATE, transmittal[POPTR::ISSUDATE]);
    row.set(POPIS::MCINO, transmittal[POPTR::MCINO]).set(POPIS::BATCH, transmittal[POPTR::BATCH]);
    row.set(POPIS::NAMEREF, companyRef(nameRef)).set(POPIS::REVNO, line.revNo).set(POPIS::DRGNO, line.drgNo);
    row.set(POPIS::DRGRESE, upper(line.drgRese));
    row.set(POPIS::FSCOPIES, line.copies.fsCopies).set(POPIS::FULLSIZE, upper(line.copies.fullSize));
    row.set(POPIS::SDCOPIES, line.copies.sdCopies).set(POPIS::SHOTDOWN, upper(line.copies.shotDown));
    db.popis().append(row);
    lines.append(row);
}

} // namespace korlith::transmittals
