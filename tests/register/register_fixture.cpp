/*
 * Builds a project in the test's file system with one company and two reason codes, then writes
 * receipts and issues straight through the database helpers. The receipt number that receive
 * answers ties the rest together: issue, revision and fileName each look the row up by it, so a
 * receipt has to come first. Data flows from the revision to the issue line and from the line to
 * its transmittal.
 */
#include "register/register_fixture.h"

#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "support/locations.h"
#include "support/project_rows.h"

#include <filesystem>

namespace korlith::test {

RegisterTest::RegisterTest() {
    openNewProject(folder, "P1", "Harbour Bridge");
    session.installation.incoming = incoming;
    files.makeFolder(incoming);
    copyLayouts();
    setDescByRef(session.db(), {CodeList::Reasons, "FC"}, "FOR CONSTRUCTION");
    setDescByRef(session.db(), {CodeList::Reasons, "BL"}, "FOR INFORMATION (NO PAPER)");
    setFlagByRef(session.db(), {CodeList::Reasons, "BL"}, true);
    table::Row company(POPNM::structure());
    company.set(POPNM::NAMEREF, "ENG").set(POPNM::NAME, "Harbour Engineering Partnership");
    session.db().popnm().append(company);
}

std::string RegisterTest::receive(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                                  Date received) {
    const Database& db = session.db();
    const DocumentKey document(madeBy, clientDrg);
    // The document row is added at its first receipt only, so a later revision shares it and keeps
    // its title.
    if (!findDocument(db, document))
        addDocumentRow(db, document, "GENERAL ARRANGEMENT OF " + std::string(clientDrg));
    return receiveRevision(db, RevisionKey(document, revNo), received, "FC");
}

void RegisterTest::issue(std::string_view drgNo, std::string_view issuRef, std::string_view nameRef,
                         Date issued, std::string_view reason, int fsCopies, std::string_view fullSize,
                         std::string_view mciNo) {
    const table::Cursor received = revision(drgNo);
    table::Row line(POPIS::structure());
    // Taken first, so that the values set below stand over any the receipt brings along, such as
    // its reason.
    line.takeFrom(received);
    line.set(POPIS::ISSUREF, runningNumber(issuRef))
        .set(POPIS::NAMEREF, nameRef)
        .set(POPIS::ISSUDATE, issued);
    line.set(POPIS::DRGRESE, reason).set(POPIS::FSCOPIES, int64_t(fsCopies)).set(POPIS::FULLSIZE, fullSize);
    line.set(POPIS::SDCOPIES, int64_t(1)).set(POPIS::SHOTDOWN, "A3").set(POPIS::MCINO, mciNo);
    session.db().popis().append(line);
    // One transmittal serves every line with the same issue number: a second line under number 1
    // finds the row and adds none, so the transmittal keeps the fields of the first line.
    if (!session.db().poptr().find(POPTR::POPTR, runningNumber(issuRef))) {
        table::Row transmittal(POPTR::structure());
        transmittal.takeFrom(line);
        session.db().poptr().append(transmittal);
    }
}

table::Cursor RegisterTest::revision(std::string_view drgNo) const {
    return findReceipt(session.db(), runningNumber(drgNo));
}

std::string RegisterTest::fileName(std::string_view drgNo) const {
    return revision(drgNo).trimmed(POPIV::FILENAME);
}

} // namespace korlith::test
