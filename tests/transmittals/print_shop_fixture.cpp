/*
 * Builds a small project in the session's database and gives tests short ways to fill it and to
 * read results back as strings. addLine() stores a copy line and, where needed, its transmittal;
 * storeByHand() then binds such transmittals to a new request, so it has to come after the lines.
 * totals() reads the work table TMPIS3, which must exist by then, while links() reads the stored
 * transmittals themselves.
 */
#include "transmittals/print_shop_fixture.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "support/locations.h"
#include "support/project_rows.h"
#include "transmittals/print_shop_totals.h"

#include <filesystem>

namespace korlith::test {

PrintShopTest::PrintShopTest() {
    openNewProject(folder, "AB12      ", "Harbour Offices", session.installation.tempDir);
    copyLayouts();
    // The day is fixed so that what is printed can be compared: the report test looks for
    // 06/05/2025.
    clock.set(Date(2025, 5, 6));

    const Database& db = session.db();
    struct Company {
        const char *nameRef, *name, *email;
    };
    // COPYSHOP is the one company here with an e-mail address, which the tests expect on the
    // clipboard, in print and as the mail's recipient.
    for (const Company& company : {Company{"________", "Northgate Engineering", ""},
                                   Company{"COPYSHOP", "Quick Prints Ltd", "prints@example.com"},
                                   Company{"ARCH", "Arches & Partners", ""}, Company{"ENG", "Struct Eng", ""},
                                   Company{"QS", "Cost Surveyors", ""}}) {
        table::Row row = db.popnm().blankRow();
        row.set(POPNM::NAMEREF, company.nameRef)
            .set(POPNM::NAME, company.name)
            .set(POPNM::EMAIL, company.email);
        // The address line is made from the name, so "Quick Prints Ltd House" in print shows that
        // the address came from the right row.
        row.set(POPNM::ADDRESS1, std::string(company.name) + " House").set(POPNM::POSTCODE, "NG1 1AA");
        db.popnm().append(row);
    }
    struct Code {
        CodeList list;
        const char *code, *descrip;
        bool blind;
    };
    for (const Code& code :
         {Code{CodeList::Reasons, "FC", "For Construction", false},
          Code{CodeList::Reasons, "BL", "Electronic only", true},
          Code{CodeList::Sizes, "A1", "A1 Drawing", false}, Code{CodeList::Sizes, "A3", "A3 Reduced", false},
          Code{CodeList::Sizes, "XX", "In house", true}})
        writeCode(db, {code.list, code.code}, [&](table::Row& row) {
            row.set(POPPM::DESCRIP, code.descrip).set(POPPM::FLAG, code.blind);
        });
    // The title ends with the document's number, which keeps the three rows apart when a test
    // reads them in print.
    for (const char* document : {"A-100", "A-101", "A-102"})
        addDocumentRow(db, DocumentKey("ARCH", document), std::string("GROUND FLOOR PLAN ") + document);
    addDocumentRow(db, DocumentKey("ENG", "S-1"), "FOUNDATIONS");
}

void PrintShopTest::addLine(const Line& line) const {
    const Database& db = session.db();
    table::Row row = db.popis().blankRow();
    RevisionKey(DocumentKey(line.madeBy, line.clientDrg), line.revNo).writeTo(row);
    row.set(POPIS::ISSUREF, runningNumber(line.serial)).set(POPIS::NAMEREF, line.nameRef);
    // Lines are numbered by the rows already stored: the first gets 1, the second 2.
    row.set(POPIS::DRGNO, runningNumber(static_cast<int64_t>(db.popis().rowCount() + 1)));
    row.set(POPIS::ISSUDATE, Date(2025, 4, 1)).set(POPIS::DRGRESE, line.drgRese);
    row.set(POPIS::FSCOPIES, line.fsCopies).set(POPIS::FULLSIZE, line.fullSize);
    row.set(POPIS::SDCOPIES, line.sdCopies).set(POPIS::SHOTDOWN, line.shotDown);
    db.popis().append(row);
    // A transmittal is stored just once for a serial. Two lines for 13 give two rows here but one
    // transmittal, which keeps the recipient and reason of the first line.
    if (!db.poptr().find(POPTR::POPTR, runningNumber(line.serial))) {
        table::Row transmittal = db.poptr().blankRow();
        transmittal.set(POPTR::ISSUREF, runningNumber(line.serial)).set(POPTR::NAMEREF, line.nameRef);
        transmittal.set(POPTR::ISSUDATE, Date(2025, 4, 1)).set(POPTR::DRGRESE, line.drgRese);
        db.poptr().append(transmittal);
    }
}

std::string PrintShopTest::storeByHand(std::string_view lpoRef, const std::vector<std::string>& serials,
                                       Date issuDate) const {
    const Database& db = session.db();
    // One above the number of the last request in the index POPLO1, so a last number of 7 gives 8.
    const std::string lpoNo =
        runningNumber(leadingNumber(db.poplo().findLast(POPLO::POPLO1)[POPLO::LPONO]) + 1);
    table::Row request = db.poplo().blankRow();
    request.set(POPLO::LPONO, lpoNo).set(POPLO::LPOREF, lpoRef).set(POPLO::ISSUDATE, issuDate);
    db.poplo().append(request);
    // Each serial must have its transmittal stored beforehand, because the link to the request is
    // written into that row.
    for (const std::string& serial : serials)
        db.poptr().find(POPTR::POPTR, runningNumber(serial)).set(POPTR::LPONO, lpoNo);
    return lpoNo;
}

std::vector<std::string> PrintShopTest::totals() const {
    std::vector<std::string> rows;
    for (const table::Cursor& row : openWorkTable(session, "TMPIS3").rows(transmittals::TMPIS3)) {
        const std::string count =
            trimRight(row.trimmed(POPIS::FULLSIZE)) + "|" + std::to_string(row[POPIS::FSCOPIES]);
        // A total row leaves out originator, document and revision: "total|A1|4", where a copy row
        // reads "ARCH|A-100|B|A1|3".
        rows.push_back(transmittals::isTotalRow(row)
                           ? "total|" + count
                           : row.trimmed(POPIS::MADEBY) + "|" + row.trimmed(POPIS::CLIENTDRG) + "|" +
                                 row.trimmed(POPIS::REVNO) + "|" + count);
    }
    return rows;
}

std::vector<std::string> PrintShopTest::links() const {
    std::vector<std::string> found;
    // A transmittal with a blank request number still gets an entry, with nothing after the colon,
    // such as "12:".
    for (const table::Cursor& transmittal : session.db().poptr().rows(POPTR::POPTR))
        found.push_back(trim(transmittal[POPTR::ISSUREF]) + ":" + trim(transmittal[POPTR::LPONO]));
    return found;
}

} // namespace korlith::test
