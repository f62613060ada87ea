/*
 * Sets up the two projects that the exchange tests run between, and gives those tests helpers that
 * fill or read whichever project is open. The constructor fills the receiver first and the sender
 * second, so a test starts with the sender open. The helpers work on session.db(), so the latest
 * openProject call decides which project they touch.
 */
#include "exchange/exchange_fixture.h"

#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/locations.h"
#include "support/project_rows.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace korlith::test {

ExchangeTest::ExchangeTest() {
    files.makeFolder(session.installation.tempDir);
    copyLayouts();
    createCurrentDatabase(engine, receiver);
    openProject(receiver, "RECV");
    addCompany(ownOrganisation, "Receiving Contractor");
    addCompany("STRUCK", "Struct Engineers");
    addCode(CodeList::Reasons, "FC", "For Construction");
    // S-201 is sent as A0, which this project is not given, so that size finds no code of its own
    // on import.
    addCode(CodeList::Sizes, "A1", "A1 Drawing");

    createCurrentDatabase(engine, sender);
    openProject(sender, "SEND");
    // These paths must be set after openProject, which replaces session.project with a fresh one.
    // The export builds its links from them.
    session.project.wwwBasePath = "HTTP://store.example.com/TESSIVODATA/SEND/Attachments/";
    session.project.localBasePath = "D:\\ATTACH\\";
    addCompany(ownOrganisation, "Sending Architects");
    addCompany("STRUCT", "Struct Engineers");
    addCode(CodeList::Reasons, "FC", "For Construction");
    setDescByRef(session.db(), "0TR", "Trans No.");
    struct Sent {
        const char *madeBy, *clientDrg, *title, *size, *revNo, *fileName;
    };
    // One revision for each kind of stored name: a bare file name, a path below the web base, and
    // none at all.
    const Sent sent[] = {{"________", "A-100", "GROUND \"FLOOR\" PLAN", "A1", "B", "A-100.pdf"},
                         {"STRUCT", "S-200", "FOUNDATION DETAILS", "A1", "2", "STRUCT__/S-200.pdf"},
                         {"STRUCT", "S-201", "PILE CAPS", "A0", "P1", ""}};
    for (const Sent& one : sent) {
        const DocumentKey document(one.madeBy, one.clientDrg);
        addDocumentRow(session.db(), document, one.title, one.size);
        table::Row revision =
            revisionRow(session.db(), RevisionKey(document, one.revNo), Date(2025, 1, 10), "FI");
        revision.set(POPIV::TRANSNO, "T-9").set(POPIV::FILENAME, one.fileName).set(POPIV::ISSUED, true);
        // The serial that addRevision returns ties the transmittal line to its revision.
        const std::string drgNo = addRevision(session.db(), revision);
        table::Row line = session.db().popis().blankRow();
        RevisionKey(document, one.revNo).writeTo(line);
        line.set(POPIS::DRGNO, drgNo).set(POPIS::ISSUREF, runningNumber(7)).set(POPIS::NAMEREF, "RECV");
        line.set(POPIS::ISSUDATE, Date(2025, 2, 3)).set(POPIS::DRGRESE, "FC").set(POPIS::MCINO, "000001  ");
        session.db().popis().append(line);
    }
    // One heading row for the three lines, with the same number 7, recipient and MCINO as they
    // carry.
    table::Row transmittal = session.db().poptr().blankRow();
    transmittal.set(POPTR::ISSUREF, runningNumber(7))
        .set(POPTR::NAMEREF, "RECV")
        .set(POPTR::MCINO, "000001  ");
    transmittal.set(POPTR::ISSUDATE, Date(2025, 2, 3));
    session.db().poptr().append(transmittal);
}

// Whatever was set on the old Project, such as the base paths, is lost here and must be set again
// after the call.
void ExchangeTest::openProject(const std::string& folder, std::string_view number) {
    session.closeDatabase();
    session.project = Project();
    session.project.dataLocation = folder;
    session.project.project = std::string(number);
    files.setCurrentFolder(folder);
}

void ExchangeTest::addCompany(std::string_view nameRef, std::string_view name) const {
    table::Row company = session.db().popnm().blankRow();
    company.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name);
    session.db().popnm().append(company);
}

void ExchangeTest::addCode(CodeList list, std::string_view code, std::string_view descrip) const {
    writeCode(session.db(), {list, code}, [&](table::Row& row) { row.set(POPPM::DESCRIP, descrip); });
}

// POPIV2 gives the order. Text is trimmed, so an empty field shows as nothing between two bars,
// while a blank date keeps its slashes.
std::vector<std::string> ExchangeTest::revisions() const {
    std::vector<std::string> rows;
    for (const table::Cursor& row : session.db().popiv().rows(POPIV::POPIV2))
        rows.push_back(
            join({trim(row[POPIV::DRGNO]), row.trimmed(POPIV::MADEBY), row.trimmed(POPIV::CLIENTDRG),
                  row.trimmed(POPIV::REVNO), row.trimmed(POPIV::DRGRESE), row.trimmed(POPIV::TRANSNO),
                  session.dateText(row[POPIV::DATERECD]), row.trimmed(POPIV::FILENAME),
                  row[POPIV::ISSUED] ? "issued" : "awaiting"},
                 "|"));
    return rows;
}

} // namespace korlith::test
