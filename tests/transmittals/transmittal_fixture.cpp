/*
 * Sets up one open project in which transmittal 12 is ready to be printed, shown or mailed. Rows
 * are written in the order they depend on each other: companies and codes, then documents with
 * their revisions, then the print-shop request, then the transmittals and their lines. receive()
 * records each receipt number in drgNo, and addLine() looks it up there. Texts contain markup
 * characters and blank lines, so output that fails to escape them differs from the expected files.
 */
#include "transmittal_fixture.h"

#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "support/locations.h"
#include "support/project_rows.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace korlith::test {

TransmittalTest::TransmittalTest() {
    // The project has to be open before any row is added, as the helpers below write through
    // session.db().
    openNewProject(folder, "P1", "Harbour Offices", session.installation.tempDir);
    session.project.wwwLink = true;
    session.project.wwwBasePath = webStore;
    copyLayouts();

    addCompany(ownOrganisation, "Harbour & Lane Architects", "Architects & Designers",
               {"14 Quay Street", "Bristol", "", "", "", "BS1 4QT"}, "office@harbour.example.com");
    addCompany("STRUCT", "Struct <Eng> & Partners", "", {"Unit 5, Mill Road", "Leeds", "", "", "", "LS2 9JT"},
               "eng@struct.example.com");
    addCompany("ACME", "Acme Steel", "Fabricators", {"Wharf Road", "Hull", "", "", "", "HU1 1AA"}, {}, true);
    addCompany(printShop, "Print & Copy Co", "Reprographics", {"2 Dock Lane", "", "", "", "", "BS2 0XX"},
               "copies@example.com");
    addCode(CodeList::Reasons, "FC", "For Construction");
    addCode(CodeList::Reasons, "FI", "For Information");
    // BL is the one reason with its flag set, and AR the one reason mapped to another code.
    addCode(CodeList::Reasons, "BL", "Blind Copy", {}, true);
    addCode(CodeList::Reasons, "AR", "As Received", "IN");
    addCode(CodeList::Statuses, "A", "Approved");
    addCode(CodeList::Sizes, "A1", "A1 Drawing", "A3");
    addCode(CodeList::Sizes, "A3", "A3 Drawing");
    setFlagByRef(session.db(), "0RI", true);
    setFlagByRef(session.db(), "0ST", true);

    // The four file names differ in form: a folder with blanks and "&" in the name, a bare name, a
    // plain folder, and none at all.
    receive(ownOrganisation, "A-100", "ARCHITECT'S GROUND FLOOR PLAN", "B", "FI", "",
            "________/A-100 B & notes.pdf");
    receive(ownOrganisation, "A-101", "FIRST FLOOR PLAN <DRAFT>", "C", "FC", "", "A-101.pdf");
    receive("STRUCT", "S-200", "FOUNDATION DETAILS", "2", "FC", "A", "STRUCT__/S-200.pdf");
    receive("STRUCT", "S-201", "PILE CAPS", "P1", "", "B", "");

    // Stored as number 1, the number transmittal 12 carries in LPONO below.
    table::Row request = session.db().poplo().blankRow();
    request.set(POPLO::LPONO, runningNumber(1))
        .set(POPLO::LPOREF, "P1/00001")
        .set(POPLO::ISSUDATE, Date(2025, 2, 5));
    session.db().poplo().append(request);

    const Date issued(2025, 2, 3);
    // The comment holds a blank line between two paragraphs and the characters "<", ">" and "&",
    // which a page must show as text.
    addTransmittal("12", "STRUCT", "000012  ", issued,
                   "Please find enclosed\r\nthe drawings <below> & listed\r\n\r\nWith thanks",
                   "Return one copy signed.", runningNumber(1));
    // The lines are added neither by originator nor by document number. Between them they have
    // reduced copies alone, the original (-1), a blind copy, and full-size with reduced copies.
    addLine("12", "STRUCT", issued, {"STRUCT", "S-201", "P1", "FC", 0, "", 2, "A3"});
    addLine("12", "STRUCT", issued, {ownOrganisation, "A-101", "C", "FI", -1, "A1", 0, ""});
    addLine("12", "STRUCT", issued, {"STRUCT", "S-200", "2", "BL", 1, "A1", 0, ""});
    addLine("12", "STRUCT", issued, {ownOrganisation, "A-100", "B", "FC", 2, "A1", 1, "A3"});
    // Earlier issues of the same revisions, for the distribution.
    addTransmittal("11", "ACME", "000004  ", Date(2025, 1, 20));
    // The same revision of S-200 that transmittal 12 sends, issued two weeks earlier to ACME, the
    // company marked for the distribution.
    addLine("11", "ACME", Date(2025, 1, 20), {"STRUCT", "S-200", "2", "FI", 1, "A1", 0, ""});
}

void TransmittalTest::addCompany(std::string_view nameRef, std::string_view name, std::string_view desc,
                                 std::vector<std::string> address, std::string_view email,
                                 bool inclDist) const {
    // Every company gets the contact Ann Reed, so that name also opens the address block in mails.
    table::Row company = session.db().popnm().blankRow();
    company.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name).set(POPNM::DESC, desc);
    // Places in `address` match this order, so the sixth entry is the postcode and unused lines
    // before it must be given as "". At most six entries are allowed; a shorter list leaves the
    // remaining fields blank.
    const table::TextField* fields[] = {&POPNM::ADDRESS1, &POPNM::ADDRESS2, &POPNM::ADDRESS3,
                                        &POPNM::ADDRESS4, &POPNM::ADDRESS5, &POPNM::POSTCODE};
    for (size_t place = 0; place < address.size(); ++place)
        company.set(*fields[place], address[place]);
    company.set(POPNM::EMAIL, email).set(POPNM::INCLDIST, inclDist).set(POPNM::CONTACT, "Ann Reed");
    session.db().popnm().append(company);
}

void TransmittalTest::addCode(CodeList list, std::string_view code, std::string_view descrip,
                              std::string_view mappedTo, bool flag) const {
    // List and code come from the key passed to writeCode; the callback fills in the remaining
    // fields.
    writeCode(session.db(), {list, code}, [&](table::Row& row) {
        row.set(POPPM::DESCRIP, descrip).set(POPPM::MAPPEDTO, mappedTo).set(POPPM::FLAG, flag);
    });
}

void TransmittalTest::receive(std::string_view madeBy, std::string_view clientDrg, std::string_view title,
                              std::string_view revNo, std::string_view drgRese, std::string_view drgRete,
                              std::string_view fileName) {
    const DocumentKey document(madeBy, clientDrg);
    addDocumentRow(session.db(), document, title);
    // Received on 10 January 2025, before either transmittal's date, and marked as issued because
    // lines refer to it.
    table::Row revision = revisionRow(session.db(), RevisionKey(document, revNo), Date(2025, 1, 10), drgRese);
    revision.set(POPIV::DRGRETE, drgRete).set(POPIV::FILENAME, fileName).set(POPIV::ISSUED, true);
    // Keyed by document number alone. A second revision, or another originator's document of the
    // same number, would replace the entry, and later lines would carry the newer receipt number.
    drgNo[std::string(clientDrg)] = addRevision(session.db(), revision);
}

// Recipient and date are repeated on each line and not compared with the transmittal, so callers
// must pass the same values to both.
void TransmittalTest::addLine(std::string_view issuRef, std::string_view nameRef, Date issued,
                              const Line& line) const {
    table::Row row = session.db().popis().blankRow();
    RevisionKey(DocumentKey(line.madeBy, line.clientDrg), line.revNo).writeTo(row);
    // `at` throws when the document was never received, so a mistyped number stops the test
    // instead of storing a line without a revision.
    row.set(POPIS::DRGNO, drgNo.at(line.clientDrg)).set(POPIS::ISSUREF, runningNumber(issuRef));
    row.set(POPIS::NAMEREF, nameRef).set(POPIS::ISSUDATE, issued).set(POPIS::DRGRESE, line.drgRese);
    row.set(POPIS::FSCOPIES, line.fsCopies).set(POPIS::FULLSIZE, line.fullSize);
    row.set(POPIS::SDCOPIES, line.sdCopies).set(POPIS::SHOTDOWN, line.shotDown);
    session.db().popis().append(row);
}

void TransmittalTest::addTransmittal(std::string_view issuRef, std::string_view nameRef,
                                     std::string_view mciNo, Date issued, std::string_view comment,
                                     std::string_view notes, std::string_view lpoNo) const {
    // The serial goes through runningNumber here and in addLine, so both rows hold the same key.
    // An omitted lpoNo means no print-shop request.
    table::Row row = session.db().poptr().blankRow();
    row.set(POPTR::ISSUREF, runningNumber(issuRef)).set(POPTR::NAMEREF, nameRef).set(POPTR::MCINO, mciNo);
    row.set(POPTR::ISSUDATE, issued).set(POPTR::LPONO, lpoNo);
    // Comment and notes are stored encoded, so a test that compares the raw field must encode its
    // text too.
    row.set(POPTR::COMMENT, encodeText(comment)).set(POPTR::NOTES, encodeText(notes));
    session.db().poptr().append(row);
}

std::string TransmittalTest::expected(const std::string& name) {
    // Binary mode keeps the carriage returns, so pages are compared byte for byte. A missing file
    // reads as an empty string and shows up as a failed comparison, not as an error here.
    std::ifstream file(sourcePath("tests/transmittals/expected/" + name), std::ios::binary);
    return (std::stringstream() << file.rdbuf()).str();
}

} // namespace korlith::test
