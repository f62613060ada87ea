/*
 * Prints requests to a PDF and checks the text read back from it. A test stores its copy lines,
 * and any texts, before prepareRegisterRequest() gathers them into the session's request;
 * printed() then prints that request, so this order has to be kept. Most comparisons leave blanks
 * out on both sides, because the reader's spacing is not fixed.
 */
#include "database/code_lookups.h"
#include "database/text_helpers.h"
#include "platform/report/output.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"
#include "support/project_rows.h"
#include "transmittals/print_shop_fixture.h"
#include "transmittals/print_shop_report.h"
#include "transmittals/print_shop_requests.h"

namespace korlith::transmittals {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Without blanks, which the reader puts between words as it sees fit.
std::string squeezed(std::string_view text) {
    // Only the blank character goes; line breaks stay, so an expected text with "\n" in it still
    // has to be broken at that place.
    std::string kept;
    for (const char letter : text)
        if (letter != ' ')
            kept += letter;
    return kept;
}

class PrintShopReportTest : public test::PrintShopTest {
protected:
    /// The printed request in hand, page by page, as pdftotext reads it.
    std::vector<std::string> printed() {
        std::vector<std::string> pages = test::printedPages(files, printShopJob(session), "C:\\REQUEST.PDF");
        // Pictures of the pages are made only when KORLITH_PICTURES names a folder. The pages have
        // been read by then and the command's result is not used, so a missing pdftoppm does not
        // fail a test.
        if (const char* keep = std::getenv("KORLITH_PICTURES"))
            std::system(
                ("pdftoppm -png -r 80 '" + files.hostPath("C:\\REQUEST.PDF") + "' '" + keep + "/COPYSHOP'")
                    .c_str());
        return pages;
    }
};

TEST_F(PrintShopReportTest, TheRequestPrintsItsPartiesCopiesSummaryAndSerials) {
    // The texts are stored before the request is printed. The line break in the comment has to
    // survive into print, where it is looked for as "\n".
    setCommentByRef(session.db(), "0CP", encodeText("Please deliver to site by Friday.\r\nInvoice monthly."));
    setNotesByRef(session.db(), "0CP", encodeText("Fold all prints to A4."));
    // Copies of one revision are added up across transmittals: 2 for serial 12 and 6000 for serial
    // 13 print as 6002 x A1. The reduced copies count under their own size, 1 x A3.
    addLine({"12", "ENG", "ARCH", "A-100", "B", 2, "A1", 1, "A3"});
    addLine({"13", "QS", "ARCH", "A-100", "B", 6000, "A1"});
    // A negative count adds nothing: A1 stays at 6002 and S-1 prints only its 3 x A3. With the one
    // from A-100 that makes 4 x A3 in the summary.
    addLine({"13", "QS", "ENG", "S-1", "1", -1, "A1", 3, "A3"});
    prepareRegisterRequest(session, {"12", "13"}, "12", [] { return "AB12/00001"; });
    const std::vector<std::string> pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    // The byte \x96 is the dash of code page 1252. Each part is sought by itself, so the list does
    // not check the order in which they stand on the page.
    for (const char* part : {"Print Shop Request",
                             "Northgate Engineering",
                             "Quick Prints Ltd",
                             "Quick Prints Ltd House",
                             "E-mail: prints@example.com",
                             "Request Reference",
                             "AB12/00001",
                             "Request No.",
                             "06/05/2025",
                             "Please deliver to site by Friday.\nInvoice monthly.",
                             "Document Originator: ARCH \x96 Arches & Partners",
                             "A-100 B GROUND FLOOR PLAN A-100 6002 x A1",
                             "1 x A3",
                             "Document Originator: ENG \x96 Struct Eng",
                             "S-1 1 FOUNDATIONS 3 x A3",
                             "Summary of Copy Requirements",
                             "A1 Drawing 6002 x A1",
                             "A3 Reduced 4 x A3",
                             "Fold all prints to A4.",
                             "This Request applies to Our Serial Nos.: 12, 13",
                             "Page 1 of 1"})
        EXPECT_THAT(squeezed(page), HasSubstr(squeezed(part)));
    EXPECT_THAT(page, Not(HasSubstr("FOUNDATIONS 0")));
}

TEST_F(PrintShopReportTest, ARequestWithoutCopiesSaysSo) {
    // The one line asks for -1 and 0 copies under the Blind reason BL, so there is nothing to
    // total, yet the request must still print and name its serial.
    addLine({"12", "ENG", "ARCH", "A-100", "B", -1, "A1", 0, "", "BL"});
    prepareRegisterRequest(session, {}, "12", [] { return "AB12/00001"; });
    const std::vector<std::string> pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr("No copies are asked for"));
    EXPECT_THAT(pages[0], HasSubstr("This Request applies to Our Serial Nos.: 12"));
}

TEST_F(PrintShopReportTest, ALongRequestRepeatsItsHeadOnEveryPage) {
    // Sixty documents are enough to run past one page. Each asks for two A1 copies, which gives
    // the 120 x A1 looked for on the last page.
    for (int document = 1; document <= 60; ++document) {
        test::addDocumentRow(session.db(), DocumentKey("ARCH", "L-" + std::to_string(document)),
                             "SECTION THROUGH CORE " + std::to_string(document));
        addLine({"12", "ENG", "ARCH", "L-" + std::to_string(document), "A", 2, "A1", 1, "A3"});
    }
    prepareRegisterRequest(session, {}, "12", [] { return "AB12/00007"; });
    const std::vector<std::string> pages = printed();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_THAT(pages[1], HasSubstr("AB12/00007"));
    // An originator whose documents run over the page break gets its heading again, marked as
    // continued.
    EXPECT_THAT(pages[1], HasSubstr("Document Originator: ARCH \x96 Arches & Partners (continued)"));
    EXPECT_THAT(squeezed(pages.back()), HasSubstr("120xA1"));
    // The number expected on the last page is taken from the pages read, so a layout that needs
    // more or fewer of them still passes.
    EXPECT_THAT(pages.back(), HasSubstr("Page " + std::to_string(pages.size()) + " of "));
}

} // namespace
} // namespace korlith::transmittals
