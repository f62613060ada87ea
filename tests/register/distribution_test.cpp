/*
 * Checks the distribution of one revision: the list of its issue lines, the printed report made
 * from that list, and the writes to the issued mark, the title and the comments. The fixture
 * receives a revision and issues it three times, and the tests reach those rows through its
 * receipt number. A list is a table built from the register on request, so a test that changes the
 * register builds another before it looks again. Lookups straight into the database confirm what
 * was stored and what was left alone.
 */
#include "core/report_jobs.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "register/document_comments.h"
#include "register/register_fixture.h"
#include "register/revision_distribution.h"
#include "support/child_process.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"

namespace korlith::documents {
namespace {

using testing::ElementsAre;

class DistributionTest : public test::RegisterTest {
protected:
    // The receipt number is made in the initialiser because the issues in the body need it. The
    // values are picked for the checks below: two lines share 9 March and are issued in the
    // opposite order to their recipients' names, and the earliest line comes last.
    DistributionTest() : drgNo(receive("ARCH", "A-100", "B")) {
        // Listed by date, then recipient, whatever order they were issued in.
        issue(drgNo, "12", "STRUCT", Date(2026, 3, 9), "FC", 2, "A1", "000004  ");
        // A copy count of -1 takes its own path in the report: it prints as "Or@A1", where a count
        // of 2 gives "2xA1".
        issue(drgNo, "11", "ENG", Date(2026, 3, 9), "BL", -1, "A1", "000007  ");
        issue(drgNo, "3", "QS", Date(2026, 3, 4), "FC", 1, "A0", "000001  ");
        // Another revision's line stays out.
        issue(receive("ARCH", "A-100", "C"), "13", "QS", Date(2026, 3, 10), "FC", 1, "A1", "000002  ");
    }

    // The order comes from the byIssueDate index and not from the order in which rows were added.
    // The issue number is trimmed of its padding, so the line for issue 3 to QS reads "QS 3".
    std::vector<std::string> listed(const table::Table& list) const {
        std::vector<std::string> lines;
        for (const table::Cursor& line : list.rows(byIssueDate))
            lines.push_back(line.trimmed(POPIS::NAMEREF) + " " + trim(line[POPIS::ISSUREF]));
        return lines;
    }

    const std::string drgNo;
};

TEST_F(DistributionTest, TheListHoldsTheRevisionsLinesOldestFirstAndADeletionTouchesNothingElse) {
    const table::Table list = createDistributionList(session, drgNo);
    EXPECT_THAT(listed(list), ElementsAre("QS 3", "ENG 11", "STRUCT 12"));

    // The cursor stands on a row of the list, and deleteIssueLine uses it to find the line in the
    // register. The first row is QS, dated 4 March.
    table::Cursor line = list.cursor(byIssueDate);
    line.first();
    deleteIssueLine(session.db(), line);
    // A line already gone at another workstation is passed over.
    deleteIssueLine(session.db(), line);
    // The list is built again from the register, which is what proves that the register's own line
    // went.
    EXPECT_THAT(listed(createDistributionList(session, drgNo)), ElementsAre("ENG 11", "STRUCT 12"));
    // Transmittal 3 keeps its record although its line for this revision is gone.
    EXPECT_TRUE(session.db().poptr().find(POPTR::POPTR, runningNumber(3)));
    // The mark is unset while two issue lines remain, so it is not worked out from the lines.
    EXPECT_FALSE(revision(drgNo)[POPIV::ISSUED]);
}

TEST_F(DistributionTest, TheIssuedMarkAndTheTitleAreWrittenOrRefusedWhenTheirRowIsGone) {
    // Setting the mark before clearing it makes the second call a real change, since the fixture's
    // revision starts without it.
    setRevisionIssued(session.db(), drgNo, true);
    EXPECT_TRUE(revision(drgNo)[POPIV::ISSUED]);
    setRevisionIssued(session.db(), drgNo, false);
    EXPECT_FALSE(revision(drgNo)[POPIV::ISSUED]);
    const DocumentKey document("ARCH", "A-100");
    setDocumentTitle(session.db(), document, "GROUND FLOOR PLAN");
    EXPECT_EQ(findDocument(session.db(), document).trimmed(POPIN::DRGTITLE), "GROUND FLOOR PLAN");

    // The revision goes first and its document after it, so each refusal is met with just the row
    // it needs missing.
    table::Cursor gone = revision(drgNo);
    deleteRevision(session.db(), gone);
    EXPECT_THROW(setRevisionIssued(session.db(), drgNo, true), Refusal);
    findDocument(session.db(), document).remove();
    EXPECT_THROW(setDocumentTitle(session.db(), document, "ANOTHER"), Refusal);
    EXPECT_THROW(saveComments(session.db(), document, "late"), Refusal);
}

TEST_F(DistributionTest, CommentsComeBackAsTypedAndAreStoredEscaped) {
    const DocumentKey document("ARCH", "A-100");
    // The text holds each character that is escaped, and also a "%/N%" typed by hand, which looks
    // like the stored form of a line feed.
    const std::string typed = "Check the \"north\" elevation\r\nwith Jo's notes; 100%/N% sure";
    saveComments(session.db(), document, typed);
    // The quote becomes %/Q%, the apostrophe %/L%, and the line end two marks, %/C% for the return
    // and %/N% for the line feed. The typed "%/N%" is stored unchanged.
    EXPECT_EQ(findDocument(session.db(), document)[POPIN::COMMENTS],
              "Check the %/Q%north%/Q% elevation%/C%%/N%with Jo%/L%s notes; 100%/N% sure");
    // A mark that the user typed comes back as its character.
    EXPECT_EQ(documentComments(session.db(), document),
              "Check the \"north\" elevation\r\nwith Jo's notes; 100\n sure");
    // Emptied comments answer an empty string, while a document that does not exist answers
    // nullopt; callers can tell the two apart.
    saveComments(session.db(), document, "");
    EXPECT_EQ(documentComments(session.db(), document), "");
    EXPECT_EQ(documentComments(session.db(), DocumentKey("ARCH", "A-999")), std::nullopt);
}

TEST_F(DistributionTest, TheDistributionPrintsEachLineWithItsCopiesNeverBlind) {
    const table::Table list = createDistributionList(session, drgNo);
    const std::vector<std::string> pages =
        test::printedPages(files, distributionReport(session, list, revision(drgNo)), "C:\\PRNRDIST.PDF");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], testing::HasSubstr("Document Distribution\nARCH A-100 Rev B"));
    EXPECT_THAT(pages[0], testing::HasSubstr("Document Number A-100 Rev B"));
    EXPECT_THAT(pages[0], testing::HasSubstr("QS 04/03/2026 3 FOR CONSTRUCTION 1xA0 & 1xA3 000001"));
    // The purpose code BL is printed as its wording, and the date is written day first.
    EXPECT_THAT(pages[0],
                testing::HasSubstr(
                    "ENG Harbour Engineering Partnership 09/03/2026 11 FOR INFORMATION (NO PAPER) Or@A1 & "
                    "1xA3 000007"));
    EXPECT_THAT(pages[0], testing::HasSubstr("3 issue lines"));
    EXPECT_THAT(pages[0], testing::Not(testing::HasSubstr("Blind")));
    // With the variable set, the PDF just printed is also turned into PNG pictures at 80 dots per
    // inch for looking at. No expectation depends on them.
    if (const char* pictures = std::getenv("KORLITH_PICTURES"))
        test::runCommand({"pdftoppm", "-png", "-r", "80", files.hostPath("C:\\PRNRDIST.PDF"),
                          std::string(pictures) + "/PRNRDIST"});

    // A long distribution runs on over pages that repeat the column headings.
    for (int serial = 20; serial < 80; ++serial)
        issue(drgNo, std::to_string(serial), "ENG", Date(2026, 4, 1), "FC", 1, "A1", "000010  ");
    const table::Table longer = createDistributionList(session, drgNo);
    const std::vector<std::string> longPages =
        test::printedPages(files, distributionReport(session, longer, revision(drgNo)), "C:\\LONG.PDF");
    // Serials 20 to 79 add 60 lines to the first three, and the 63 need three pages.
    ASSERT_EQ(longPages.size(), 3u);
    EXPECT_THAT(longPages[1], testing::HasSubstr("Recip Recipient Issued Serial No."));
    // Serial 79 has the latest date, so it lands on the last page.
    EXPECT_THAT(longPages[2],
                testing::HasSubstr("ENG Harbour Engineering Partnership 01/04/2026 79 FOR CONSTRUCTION"));
    EXPECT_THAT(longPages[2], testing::HasSubstr("63 issue lines\nKorlith"));
    EXPECT_THAT(longPages[2], testing::HasSubstr("Page 3 of 3"));

    // A revision never issued says so.
    const std::string unissued = receive("ARCH", "A-200", "A");
    const table::Table none = createDistributionList(session, unissued);
    EXPECT_THAT(
        test::printedPages(files, distributionReport(session, none, revision(unissued)), "C:\\NONE.PDF")[0],
        testing::HasSubstr("This revision has not been issued to anybody."));

    // A recipient's reference keeps to one line, however wide its eight letters.
    issue(unissued, "14", "COPYSHOP", Date(2026, 3, 11), "FC", 1, "A1", "000003  ");
    issue(unissued, "15", "WWWWWWWW", Date(2026, 3, 11), "FC", 1, "A1", "000001  ");
    const std::string wide = test::printedPages(
        files, distributionReport(session, createDistributionList(session, unissued), revision(unissued)),
        "C:\\WIDE.PDF")[0];
    // The line break before the reference and the date straight after it show that the reference
    // was not wrapped.
    EXPECT_THAT(wide, testing::HasSubstr("\nCOPYSHOP 11/03/2026 14 "));
    EXPECT_THAT(wide, testing::HasSubstr("\nWWWWWWWW 11/03/2026 15 "));
}

} // namespace
} // namespace korlith::documents
