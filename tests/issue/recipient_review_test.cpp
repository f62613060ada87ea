/*
 * Checks the functions behind the review of recipients directly on the work tables, with no screen
 * open. A recipient is one row in the transmittals table, and its documents are rows in the lines
 * table under the same padded reference, so a change to one recipient can show up in both. The
 * last two tests cover the check before an issue run and the printed distribution list.
 */
#include "database/code_lookups.h"
#include "issue/recipient_review.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "recipient_project.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RecipientReview : public test::RecipientProject {};

TEST_F(RecipientReview, AnAddedRecipientHasTheReasonsTextsAndALineForEachTickedDocument) {
    EXPECT_THAT(transmittals(), ElementsAre("ENG FC", "QS FI"));
    // Line breaks are stored as marks, %/C% for the carriage return and %/N% for the line feed.
    EXPECT_EQ(recipient("ENG")[POPTR::COMMENT], "Issued for construction.%/C%%/N%Please destroy the last.");
    EXPECT_EQ(recipient("ENG")[POPTR::NOTES], "Return the receipt.");
    EXPECT_EQ(recipient("ENG")[POPTR::ISSUDATE], issued);
    // Copies come from the company: ENG takes one full-size copy, 1xA1, and QS two reduced ones,
    // 2xA3. A-2 is not ticked and has no line.
    EXPECT_THAT(lines(), ElementsAre("ENG A-1 B FC 1xA1", "ENG A-3 A FC 1xA1", "QS A-1 B FI 2xA3",
                                     "QS A-3 A FI 2xA3"));
    EXPECT_EQ(recipientList(tables.transmittals), "ENG       FC\r\nQS        FI\r\n");
    EXPECT_TRUE(isRecipient(tables.transmittals, "QS"));
    // The reference must match whole; the front of QS is not enough.
    EXPECT_FALSE(isRecipient(tables.transmittals, "Q"));

    // A code that is no reason brings no texts; a reference without a company gets one copy in the size.
    addRecipient(db(), tables, "NOBODY", "XX", issued);
    EXPECT_EQ(recipient("NOBODY")[POPTR::COMMENT], "");
    // The batch letter stands between the reason and the date. While it is blank, it and the
    // spaces on both sides make the gap of three.
    EXPECT_THAT(linesOf("NOBODY"), ElementsAre("A-1 XX   20/03/2026", "A-3 XX   20/03/2026"));
    EXPECT_EQ(lines()[0], "ENG A-1 B FC 1xA1");
    EXPECT_EQ(lines()[2], "NOBODY A-1 B XX 1xA1");

    // With nothing ticked the recipient comes without lines.
    for (table::Cursor& row : tables.pickList.rows(TMPIS1))
        row.set(POPIS::FLAG, false);
    addRecipient(db(), tables, "MEP", "FC", issued);
    EXPECT_THAT(linesOf("MEP"), IsEmpty());
}

TEST_F(RecipientReview, ANewReasonReplacesTheTextsAndTheReasonOfEveryLine) {
    struct Case {
        std::string code, comment, notes;
    };
    // The codes run from one with a comment only, through one that is no reason and clears both
    // texts, back to FC with both. A comment typed by hand is overwritten each time.
    for (const Case& change :
         {Case{"FI", "For your information.", ""}, Case{"XX", "", ""},
          Case{"FC", "Issued for construction.%/C%%/N%Please destroy the last.", "Return the receipt."}}) {
        recipient("ENG").set(POPTR::COMMENT, "typed for ENG");
        // A line whose reason was changed on its own takes the new one too.
        tables.lines.find(TMPIS2, "ENG     ").set(POPIS::DRGRESE, "ZZ");
        setRecipientReason(db(), tables, recipient("ENG"), change.code);
        EXPECT_EQ(recipient("ENG")[POPTR::DRGRESE], change.code) << change.code;
        EXPECT_EQ(recipient("ENG")[POPTR::COMMENT], change.comment) << change.code;
        EXPECT_EQ(recipient("ENG")[POPTR::NOTES], change.notes) << change.code;
        EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 " + change.code + "   20/03/2026",
                                                "A-3 " + change.code + "   20/03/2026"));
    }
    EXPECT_THAT(linesOf("QS"), ElementsAre("A-1 FI   20/03/2026", "A-3 FI   20/03/2026"));
}

TEST_F(RecipientReview, BatchAndDateReachTheRecipientsLinesAndTheLinesMadeAfterwards) {
    setRecipientBatch(tables, recipient("ENG"), "B");
    setRecipientIssueDate(tables, recipient("ENG"), Date(2026, 4, 1));
    EXPECT_EQ(recipient("ENG")[POPTR::BATCH], "B");
    EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 FC B 01/04/2026", "A-3 FC B 01/04/2026"));
    EXPECT_THAT(linesOf("QS"), ElementsAre("A-1 FI   20/03/2026", "A-3 FI   20/03/2026"));

    // Removing the lines leaves the transmittal row, which still holds batch B and the new date.
    // makeLines takes both from there and answers the number of lines made.
    deleteLines(tables.lines, "ENG");
    EXPECT_THAT(linesOf("ENG"), IsEmpty());
    EXPECT_TRUE(recipient("ENG"));
    EXPECT_EQ(makeLines(db(), tables, recipient("ENG")), 2);
    EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 FC B 01/04/2026", "A-3 FC B 01/04/2026"));
    EXPECT_EQ(documentList(db(), tables.lines, "ENG"),
              "ARCH     A-1                            Rev:B   1xA1         \r\n"
              "ARCH     A-3                            Rev:A   1xA1         \r\n");
}

TEST_F(RecipientReview, DeletingARecipientTakesItsLinesOnly) {
    deleteRecipient(tables, recipient("ENG"));
    EXPECT_THAT(transmittals(), ElementsAre("QS FI"));
    EXPECT_THAT(lines(), ElementsAre("QS A-1 B FI 2xA3", "QS A-3 A FI 2xA3"));
    // It can then be added again.
    addRecipient(db(), tables, "ENG", "FI", issued);
    EXPECT_THAT(transmittals(), ElementsAre("ENG FI", "QS FI"));

    deleteAllRecipients(tables);
    EXPECT_THAT(transmittals(), IsEmpty());
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(RecipientReview, TheIssueRunIsRefusedNamingEveryRecipientWithoutAValidReason) {
    EXPECT_NO_THROW(checkReasons(db(), tables.transmittals));
    // Spaces, an empty code and an unknown code are refused alike. They are set on MEP, ARCH and
    // ENG in turn, yet the message names them in key order, and QS with its valid FI is left out.
    addRecipient(db(), tables, "MEP", "  ", issued);
    addRecipient(db(), tables, "ARCH", "", issued);
    setRecipientReason(db(), tables, recipient("ENG"), "XX");
    try {
        checkReasons(db(), tables.transmittals);
        ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.title(), "Sorry - Check your recipient list");
        EXPECT_STREQ(refusal.what(), "Some Problems were noted with the following Recipients:\r\n"
                                     "ARCH, ENG, MEP\r\n\r\n* Invalid or Empty Reason for Issue \r\n");
    }
}

TEST_F(RecipientReview, TheDistributionListPrintsTheTickedDocumentsAndEveryRecipient) {
    // NOBODY has no company and prints without a name, and QS without lines prints with 0
    // documents, so neither drops out of the list.
    addRecipient(db(), tables, "NOBODY", "XX", issued);
    deleteLines(tables.lines, "QS");
    // A restored saved list may bring a reference with a document; it is still a document.
    tables.pickList.find(TMPIS1, a1.key()).set(POPIS::NAMEREF, "ENG");
    test::writePdf(files, distributionListReport(session, tables), "C:\\DIST.PDF");
    // With KORLITH_PICTURES naming a folder, pdftoppm also draws the page there; the checks below
    // do not depend on it.
    if (const char* keep = std::getenv("KORLITH_PICTURES"))
        std::system(
            ("pdftoppm -png -r 80 '" + files.hostPath("C:\\DIST.PDF") + "' '" + keep + "/DISTLIST'").c_str());
    const std::vector<std::string> pages = test::pdfPages(files.hostPath("C:\\DIST.PDF"));
    // The ASSERT ends the test here on an empty result, before pages[0] is read.
    ASSERT_EQ(pages.size(), 1u);
    const std::string page = pages[0];
    for (const char* expected :
         {"Distribution List", "Documents To Be Issued", "Originator Document No. Rev. Title Doc No",
          "ARCH A-1 B PLAN A-1 1", "ARCH A-3 A PLAN A-3 3", "2 documents", "Recipients",
          "Recipient Name Reason Issue Reason (from us) Documents", "ENG ENG LTD FC FOR CONSTRUCTION 2",
          "NOBODY XX 2", "QS QS LTD FI FOR INFORMATION 0", "3 recipients"})
        EXPECT_TRUE(contains(page, expected)) << expected << "\nin:\n" << page;
    EXPECT_FALSE(contains(page, "A-2"));
}

} // namespace
} // namespace korlith::issue
