/*
 * Checks how rows are laid out on pages: which rows are printed, where pages break, and what is
 * repeated after a break. Most tests build a layout as text, add parts with a maker, a name and a
 * number of copies, and compare the text of whole pages. The test of long texts looks at single
 * words and their positions, and the last one asks a Printout for pages out of order. Several
 * tests use fiveLines, whose small paper makes breaks fall after a few rows.
 */
#include "platform/base/text.h"
#include "platform/report/pages/printout.h"
#include "platform/report/report_fixture.h"

namespace korlith::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

using ReportPages = ReportTest;

/// Paper with room for exactly five lines.
const std::string fiveLines = "page 100 70\nmargins 10 10 10 10\nstyle base height 10\n";

TEST_F(ReportPages, TheHouseStyleListsEveryRowOnceUnderRepeatedHeadings) {
    // Copies run from 1 to 100, so their sum is 100 * 101 / 2 = 5050, and 91 to 100 make the 10
    // large ones.
    addParts("A", 100);
    const std::vector<std::string> pages = pagesOf(jobFor(R"(
use HOUSE
let HEADING = "Parts List"
table
  column * "Part" "{PART}"
  column 20 "Copies" "{COPIES}" right
summary
  text "{count()} parts, {sum(COPIES)} copies, {count(COPIES > 90)} large"
)"));
    ASSERT_EQ(pages.size(), 3u);
    int listed = 0;
    for (size_t index = 0; index < pages.size(); ++index) {
        EXPECT_THAT(pages[index], StartsWith("P100 \x96 Harbour Bridge\nParts List\nPart Copies\n"));
        EXPECT_THAT(pages[index], EndsWith("Printed 05/03/2024 Page " + std::to_string(index + 1) + " of 3"));
        // The count runs on across pages, so a row lost, doubled or out of order at a page break
        // upsets the comparison of each row after it.
        for (const std::string& line : splitLines(pages[index])) {
            if (line.starts_with("A1")) {
                ++listed;
                EXPECT_EQ(line, "A" + std::to_string(1000 + listed) + " " + std::to_string(listed));
            }
        }
    }
    EXPECT_EQ(listed, 100);
    EXPECT_THAT(pages.back(), HasSubstr("100 parts, 5050 copies, 10 large"));
}

TEST_F(ReportPages, FollowTheCursorsScopeFilterAndRow) {
    // B is added before A, yet A prints first: the rows follow the cursor's order, not the order
    // of adding.
    addParts("B", 3);
    addParts("A", 2);
    report::Job job = jobFor("detail\n  text \"{PART}\"\nempty\n  text \"None\"\n");
    EXPECT_THAT(pagesOf(job), ElementsAre("A1001\nA1002\nB1001\nB1002\nB1003"));

    job.rows.setScope("B");
    job.rows.setFilter([](const table::Record& part) { return part[COPIES] != 2; });
    // Leaves the cursor on B1003. A full report still starts at the first row in scope; only
    // currentRowOnly, set below, prints the row the cursor stands on.
    job.rows.last();
    EXPECT_THAT(pagesOf(job), ElementsAre("B1001\nB1003"));

    job.currentRowOnly = true;
    EXPECT_THAT(pagesOf(job), ElementsAre("B1003"));

    job.currentRowOnly = false;
    job.rows.setScope("C");
    EXPECT_THAT(pagesOf(job), ElementsAre("None"));
}

TEST_F(ReportPages, AGroupHeaderStaysWithItsFirstRowAndIsRepeated) {
    addParts("A", 2);
    addParts("B", 5);
    // The paper is 70 high less two margins of 10, which leaves 50, or five lines of 10. Maker A
    // fills four, and the header of B would fit on the fifth, but without a row under it, so it
    // moves to the next page. The rest of B follows under a header marked with +.
    EXPECT_THAT(pagesOf(jobFor(fiveLines + R"layout(
group MAKER
group-header
  text "Maker {MAKER}{if(continued, "+")}"
group-footer
  text "{MAKER}: {count()} with {sum(COPIES)}"
detail
  text "{PART}"
)layout")),
                ElementsAre("Maker A\nA1001\nA1002\nA: 2 with 3", "Maker B\nB1001\nB1002\nB1003\nB1004",
                            "Maker B+\nB1005\nB: 5 with 15"));
}

TEST_F(ReportPages, AnOuterGroupEndsTheInnerOnesAndMayStartAPage) {
    addPart("A", "Bolt");
    // Nut is the last part of A and the first of B. The change of maker must end the inner group
    // as well, or the two would be counted together as 2 Nut.
    addPart("A", "Nut");
    addPart("B", "Nut");
    EXPECT_THAT(pagesOf(jobFor(R"(
title
  text "Title"
page-header
  text "Page of {MAKER}"
group MAKER newpage
group-footer
  text "{count()} of {MAKER}"
group PART
group-footer
  text "{count()} {PART}"
)")),
                ElementsAre("Page of A\nTitle\n1 Bolt\n1 Nut\n2 of A", "Page of B\n1 Nut\n1 of B"));
}

TEST_F(ReportPages, ARepeatedValueShowsAgainAtTheTopOfAPage) {
    addParts("A", 6);
    addParts("B", 2);
    // Rows 1 to 5 fill the first page. Row 6 has the same maker, but stands first on its page, so
    // changed(MAKER) holds again and prints 6A.
    EXPECT_THAT(pagesOf(jobFor(fiveLines + "detail\n  text \"{COPIES}{if(changed(MAKER), MAKER)}\"\n")),
                ElementsAre("1A\n2\n3\n4\n5", "6A\n1B\n2"));
}

TEST_F(ReportPages, ATextLongerThanAPageFlowsOnWithoutLosingAWord) {
    std::vector<std::string> written;
    for (int number = 0; number < 1500; ++number)
        written.push_back("w" + std::to_string(number));
    addPart("A", "First");
    addPart("A", "Long", 0, join(written, " "));
    addPart("A", "Next");

    std::vector<std::string> printed;
    std::map<std::string, std::vector<int>> pagesWith;
    for (const PdfWord& word : wordsOf(jobFor(R"(
table border all pad 1
  column 30 "Part" "{PART}" size 14
  column 60 "Remark" "{REMARK}"
)"))) {
        EXPECT_LT(word.bottom, 282.1) << word.text;
        EXPECT_LT(word.right, 104.1) << word.text;
        // Only the numbered words start with a small w, so this gathers the remark in reading
        // order, free of headings and part names.
        if (word.text.starts_with("w"))
            printed.push_back(word.text);
        pagesWith[word.text].push_back(word.page);
    }
    EXPECT_EQ(printed, written);
    // The heading returns on each of the four pages, but the name of the long part stands only
    // where its row begins. Next follows on page 4, where the remark ends.
    EXPECT_THAT(pagesWith["Remark"], ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(pagesWith["Long"], ElementsAre(1));
    EXPECT_THAT(pagesWith["Next"], ElementsAre(4));
}

TEST_F(ReportPages, AnyPageOfALongReportCanBeTurnedTo) {
    addParts("A", 1100);
    const report::Job job = jobFor("group PART newpage\ndetail\n  text \"{page} {PART} {count()}\"\n");
    report::Printout printout(job);
    printout.countAllPages();
    EXPECT_EQ(printout.count().pages, 1100);
    // The order jumps forwards and backwards, so a page must come out right whichever page was
    // asked for before it. Each part starts a page, so page 515 holds A1515, and its running count
    // is 515 too.
    for (const int page : {1100, 1, 2, 515, 514, 1025, 7}) {
        const std::string number = std::to_string(page);
        EXPECT_EQ(printout.page(page).value().marks.at(0).text,
                  number + " A" + std::to_string(1000 + page) + " " + number);
    }
    // One past the last page gives an empty result rather than an error.
    EXPECT_FALSE(printout.page(1101));
}

} // namespace
} // namespace korlith::test
