/*
 * Sets up a project for issue tests and gives them short ways to receive revisions and read pick
 * lists back. The constructor sets the clock to 16 March 2026 before the project is opened, and
 * receive() dates receipts by that clock, so they carry that day unless a test moves it.
 */
#include "issue/issue_fixture.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "support/locations.h"
#include "support/project_rows.h"

#include <filesystem>

namespace korlith::test {

IssueTest::IssueTest() {
    clock.set(Date(2026, 3, 16));
    openNewProject(folder, "P1", "Harbour Bridge");
    files.makeFolder("C:\\P1\\IssueLists\\");
    copyLayouts();
    setDescByRef(db(), {CodeList::Reasons, "FC"}, "FOR CONSTRUCTION");
    setDescByRef(db(), {CodeList::Statuses, "A"}, "APPROVED");
    setDescByRef(db(), {CodeList::Sizes, "A1"}, "A1");
    table::Row company(POPNM::structure());
    company.set(POPNM::NAMEREF, "ARCH").set(POPNM::NAME, "Harbour Architects");
    db().popnm().append(company);
}

std::string IssueTest::receive(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                               std::string_view drgRese) {
    const DocumentKey document(madeBy, clientDrg);
    // The document row is added at the first receipt only, so a test can receive several revisions
    // of one document without adding it twice.
    if (!findDocument(db(), document))
        test::addDocumentRow(db(), document, "PLAN OF " + std::string(clientDrg));
    return test::receiveRevision(db(), RevisionKey(document, revNo), clock.today(), drgRese);
}

bool IssueTest::awaiting(std::string_view drgNo) const {
    const table::Cursor revision = findReceipt(db(), drgNo);
    EXPECT_TRUE(revision.onRow()) << drgNo;
    // A missing receipt fails the test and answers false, so false alone does not mean that the
    // revision was issued.
    return revision.onRow() && !revision[POPIV::ISSUED];
}

std::vector<std::string> IssueTest::picks(const table::Table& pickList) const {
    std::vector<std::string> rows;
    for (const table::Cursor& row : pickList.rows(TMPIS1))
        rows.push_back(row.trimmed(POPIS::MADEBY) + "|" + row.trimmed(POPIS::CLIENTDRG) + "|" +
                       row.trimmed(POPIS::REVNO) + "|" + trim(row[POPIS::DRGNO]) + "|" +
                       row.trimmed(POPIS::DRGRESE) + "|" + (row[POPIS::FLAG] ? "T" : "F"));
    return rows;
}

} // namespace korlith::test
