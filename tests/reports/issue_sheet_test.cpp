/*
 * Checks how a Sheet is worked out from the project's tables, without printing. Tests enter
 * documents and issue lines, set options and call build(), or buildSheet() itself where a question
 * or warning must be answered through a callback; the resulting page rows are compared as strings.
 * From the finished sheet, copyFor() picks and highlights the rows of one addressee, and
 * dropPages() removes pages the options exclude. Page arithmetic, the saved options and the date
 * helpers are tested here too. A page holds 40 rows for documents and recipients together, or 42
 * of one kind when the recipients stand at the end.
 */
#include "reports/issue_sheet.h"

#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "reports/issue_sheet_copies.h"
#include "reports/issue_sheet_dates.h"
#include "reports/issue_sheet_fixture.h"

namespace korlith::reports {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class IssueSheet : public test::IssueSheetTest {
protected:
    /// `count` documents D-001 on, and `recipients` companies R001 on, each sent D-001 on one day.
    void manyDocumentsAndRecipients(int count, int recipients) {
        // Padding to three digits makes the order by reference the same as the order by number, on
        // which the expected pages rest.
        for (int number = 1; number <= count; ++number)
            addDocument("D-" + padLeft(number, 3, '0'));
        for (int number = 1; number <= recipients; ++number) {
            const std::string company = "R" + padLeft(number, 3, '0');
            addCompany(company, "Recipient " + company);
            issue("D-001", "A", company, {2026, 3, 2}, "FC");
        }
    }

    /// The document rows of `addressee`'s copy, as "CLIENTDRG|highlighted columns|line" when the row is lit.
    static std::vector<std::string> highlights(const Sheet& sheet, std::string_view addressee, int columns) {
        const SheetCopy copy = copyFor(sheet, addressee);
        std::string columnsLit;
        // Columns count from 1. The numbers are joined without a separator, so "12" could mean 1
        // and 2 or 12; the tests here light a single column below 10.
        for (int column = 1; column <= columns; ++column)
            if (copy.highlighted[column])
                columnsLit += std::to_string(column);
        std::vector<std::string> marked;
        for (const size_t place : copy.rows) {
            const PageRow& row = sheet.pages[place];
            // Blank rows and those of other sections carry no document and have a negative index.
            // `place` is the position in sheet.pages, by which the copy also knows its lit rows.
            if (row.document >= 0)
                marked.push_back(trim(sheet.clientDrg(row)) + "|" + columnsLit + "|" +
                                 (copy.litRows.contains(place) ? "line" : ""));
        }
        return marked;
    }

    /// The page numbers of `addressee`'s copy.
    static std::set<int> pagesOf(const Sheet& sheet, std::string_view addressee) {
        std::set<int> pages;
        for (const size_t place : copyFor(sheet, addressee).rows)
            pages.insert(sheet.pages[place].pageNo);
        return pages;
    }
};

TEST_F(IssueSheet, PageRowsOfTheSmallHistoryAreThoseWorkedOutByHand) {
    history();
    const Sheet sheet = build(options());
    EXPECT_EQ(sheet.noPages, 1);
    ASSERT_EQ(rowsOf(sheet, 1, 5).size(), 3U + 1 + 26 + 1 + 14);
    const std::vector<std::string> rows = rowsOf(sheet, 1, 5);
    EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.begin() + 4),
                ElementsAre("A|Day|<|2|9|9|16|16", "A|Month|<|3|3|3|3|3", "A|Year|<|26|26|26|26|26",
                            "C|Reason For Issue:||FI|FC|FC|FC|FL"));
    // The title column of the three date rows carries the heading: a fixed text, the originator's
    // name and, in the third, the period when an issued-since date is set.
    EXPECT_EQ(sheet.drgTitle(sheet.pages[0]), "Documents Originated By:");
    EXPECT_EQ(sheet.drgTitle(sheet.pages[1]), "Harbour Architects");
    // Issued before the first column or not at all, nothing is starred; the hidden company's line fills no
    // cell of its own, but its document's cells are those of every recipient.
    EXPECT_THAT(filledRowsOf(sheet, 1, Section::Document, 5),
                ElementsAre("B|A-001||A||B|B|", "B|A-002|||A|||B", "B|A-003||||||"));
    // ENG's second batch (the original) gives no row of its own, and its original is not the issue type of
    // ENG's first row.
    EXPECT_THAT(filledRowsOf(sheet, 1, Section::Recipient, 5),
                ElementsAre("D|CLIENT||X|X|X||", "D|ENG||X||||X", "D|QS|||X|||"));
    // The reasons are repeated above the recipients: 3 + 1 + 26 rows come before, so this is row
    // 30.
    EXPECT_EQ(rows[30], "C|Reason For Issue:||FI|FC|FC|FC|FL");
    EXPECT_THAT(sheet.addressees, ElementsAre("CLIENT  ", "ENG     ", "QS      "));
    // Without a sent-since date every copy is the whole sheet, unhighlighted.
    EXPECT_THAT(highlights(sheet, "QS      ", 5), ElementsAre("A-001||", "A-002||", "A-003||"));
}

TEST_F(IssueSheet, SummarizedAbbreviatedSheetWithoutTheExcludedReasonHighlightsTheRecentIssues) {
    history();
    IssueSheetOptions options = this->options();
    // Summarizing merges the two FC columns of the 9th, and leaving out FL removes the last one,
    // so five columns become three. A-001 went out as A and B that day, and the merged cell shows
    // the B.
    options.summarizeCols = true;
    options.abbrevCopies = true;
    options.drgReseOut = "FL";
    options.sentDate = {2026, 3, 16};
    const Sheet sheet = build(options);
    const std::vector<std::string> rows = rowsOf(sheet, 1, 3);
    EXPECT_EQ(rows[3], "C|Reason For Issue:||FI|FC|FC");
    EXPECT_THAT(filledRowsOf(sheet, 1, Section::Document, 3),
                ElementsAre("B|A-001||A|B|B", "B|A-002|||A|", "B|A-003||||"));
    // One row per company and batch, the copies counted, an original as one.
    EXPECT_THAT(filledRowsOf(sheet, 1, Section::Recipient, 3),
                ElementsAre("D|CLIENT||1|1|", "D|ENG||2||1", "D|QS|||2|"));
    // Only ENG was sent anything since the 16th; its copy lights the 16th's column and the document it got.
    EXPECT_THAT(sheet.addressees, ElementsAre("ENG     "));
    // A-002 is not lit although its revision B is dated the 16th: it went out as FL, which this
    // sheet leaves out.
    EXPECT_THAT(highlights(sheet, "ENG     ", 3), ElementsAre("A-001|3|line", "A-002|3|", "A-003|3|"));
}

TEST_F(IssueSheet, IssuedSinceDateTakesOnlyRecentDocumentsWithAllTheirEvents) {
    history();
    IssueSheetOptions options = this->options();
    // The date chooses documents, not columns: A-003 goes, having no issue since the 16th, while
    // A-001 and A-002 keep their columns of the 2nd and 9th.
    options.issuDate = {2026, 3, 16};
    Sheet sheet = build(options);
    // Issued only for the excluded reason still counts as issued.
    EXPECT_THAT(filledRowsOf(sheet, 1, Section::Document, 5),
                ElementsAre("B|A-001||A||B|B|", "B|A-002|||A|||B"));
    EXPECT_EQ(sheet.drgTitle(sheet.pages[2]), "Documents Issued This Week");

    options.issuDate = {};
    // Takes out A-003, which was not issued at all. With the date cleared, the heading names no
    // period.
    options.ignoreUndistributed = true;
    sheet = build(options);
    EXPECT_EQ(filledRowsOf(sheet, 1, Section::Document, 5).size(), 2U);
    EXPECT_EQ(sheet.drgTitle(sheet.pages[2]), "");
}

TEST_F(IssueSheet, TwoIssueTypesOfOneBatchAreTwoRowsNamedOncePerPageAndBothLightTheCopy) {
    history();
    // Two copies, where CLIENT's other lines have a different make-up, so the same company and
    // batch need a second row. The line also opens a sixth column, as revision A had not gone out
    // on the 16th before.
    issue("A-003", "A", "CLIENT", {2026, 3, 16}, "FC", "1", 2);
    IssueSheetOptions options = this->options();
    options.noDocuments = 27; // 13 recipient rows
    options.sentDate = {2026, 3, 16};
    const Sheet sheet = build(options);
    // Columns: 2 FI, 9 FC A, 9 FC B, 16 FC A, 16 FC B (batch 2), 16 FL.
    EXPECT_THAT(filledRowsOf(sheet, 1, Section::Recipient, 6),
                ElementsAre("D|CLIENT||X|X|X|||", "D||||||X||", "D|ENG||X|||||X", "D|QS|||X||||"));
    // Only the second, unnamed row has the mark on the 16th, and it lights CLIENT's copy all the same.
    EXPECT_THAT(highlights(sheet, "CLIENT  ", 6), ElementsAre("A-001|4|", "A-002|4|", "A-003|4|line"));
}

TEST_F(IssueSheet, ACellLooksAtEveryLineOfItsEventWhateverTheBatch) {
    history();
    // CLIENT, first by reference, got revision B on the 16th in batch 1; ENG's original was batch 2.
    issue("A-001", "B", "CLIENT", {2026, 3, 16}, "FC");
    const Sheet sheet = build(options());
    // The batch separates the two FC columns of the 16th, which share day, reason and revision.
    // A-001 shows its B in both.
    EXPECT_EQ(rowsOf(sheet, 1, 6)[3], "C|Reason For Issue:||FI|FC|FC|FC|FC|FL");
    EXPECT_EQ(filledRowsOf(sheet, 1, Section::Document, 6).front(), "B|A-001||A||B|B|B|");
}

TEST_F(IssueSheet, CountsOfCopiesAreShownInFull) {
    addDocument("A-001");
    // No copies at all leave the cell blank. For ENG the -1 counts as one copy, which with the 2
    // reduced ones makes 3, and for QS 120 + 5 = 125 must not be cut to two digits.
    issue("A-001", "A", "CLIENT", {2026, 3, 2}, "FC", "1", 0, "", 0, "");
    issue("A-001", "A", "ENG", {2026, 3, 2}, "FC", "1", -1, "A1", 2, "A3");
    issue("A-001", "A", "QS", {2026, 3, 2}, "FC", "1", 120, "A1", 5, "A3");
    IssueSheetOptions options = this->options();
    options.abbrevCopies = true;
    const Sheet sheet = build(options);
    EXPECT_THAT(filledRowsOf(sheet, 1, Section::Recipient, 1),
                ElementsAre("D|CLIENT||", "D|ENG||3", "D|QS||125"));
}

TEST_F(IssueSheet, PageCountsOfTheWorkedExamples) {
    struct Case {
        int documents, recipients;
        bool atEnd;
        int docPages, recPages, pages;
    };
    // In the ordinary layout the page counts are multiplied: 27 documents at 26 a page give 2,
    // times 1 for the recipients. With the recipients at the end they are added: 1 + 1. No
    // documents still take one page, while no recipients take none.
    for (const Case& example : {Case{26, 14, false, 1, 1, 1}, Case{27, 14, false, 2, 1, 2},
                                Case{30, 10, true, 1, 1, 2}, Case{0, 0, true, 1, 0, 1}}) {
        SCOPED_TRACE(example.documents);
        // One project for every case: the rows of the last one go first.
        for (const table::Cursor& row : db().popin().rows())
            table::Cursor(row).remove();
        for (const table::Cursor& row : db().popis().rows())
            table::Cursor(row).remove();
        manyDocumentsAndRecipients(example.documents, example.recipients);
        IssueSheetOptions options = this->options();
        options.recipsAtEnd = example.atEnd;
        bool asked = false;
        // The callback notes that it was called and then, by the comma operator, answers false.
        // The question comes only below 40 rows in all, so 30 + 10 is not asked about.
        const Sheet sheet =
            *buildSheet(db(), options, today, {.singlePage = [&] { return asked = true, false; }});
        EXPECT_EQ(sheet.noDocPages, example.docPages);
        EXPECT_EQ(sheet.noRecPages, example.recPages);
        EXPECT_EQ(sheet.noPages, example.pages);
        EXPECT_EQ(sheet.pages.back().pageNo, example.pages);
        EXPECT_EQ(asked, example.atEnd && example.documents + example.recipients < 40);
    }
}

TEST_F(IssueSheet, ASheetThatFitsOnOnePageIsMadeOneWhenTheUserSaysSo) {
    manyDocumentsAndRecipients(30, 9);
    IssueSheetOptions options = this->options();
    options.recipsAtEnd = true;
    // 30 + 9 = 39 rows, one below the limit, so the question is put. Agreeing switches back to the
    // ordinary layout and gives the documents all that the recipients leave: 40 - 9 = 31.
    const Sheet sheet = *buildSheet(db(), options, today, {.singlePage = [] { return true; }});
    EXPECT_FALSE(sheet.options.recipsAtEnd);
    EXPECT_EQ(sheet.noPages, 1);
    EXPECT_EQ(sheet.noDocuments, 31);
    EXPECT_EQ(rowsOf(sheet, 1, 0).size(), 4U + 31 + 1 + 9);
    EXPECT_EQ(filledRowsOf(sheet, 1, Section::Recipient, 1).back(), "D|R009||X");
}

TEST_F(IssueSheet, RecipientsAtTheEndFillPagesOfTheirOwnAndSeeEveryDocument) {
    manyDocumentsAndRecipients(50, 50);
    // The last recipient got only the 45th document, which stands on the second document page.
    addCompany("LATE", "Late Recipient");
    issue("D-045", "A", "LATE", {2026, 3, 9}, "FC");
    IssueSheetOptions options = this->options();
    options.recipsAtEnd = true;
    const Sheet sheet = build(options);
    // 50 documents and 51 recipients at 42 a page take two pages each. The document pages have no
    // second row of reasons, which is why page 2 counts 4 + 42 rows.
    ASSERT_EQ(sheet.noPages, 4);
    EXPECT_EQ(filledRowsOf(sheet, 1, Section::Document, 0).front(), "B|D-001|");
    EXPECT_EQ(filledRowsOf(sheet, 1, Section::Document, 0).size(), 42U);
    EXPECT_EQ(filledRowsOf(sheet, 2, Section::Document, 0).front(), "B|D-043|");
    EXPECT_EQ(filledRowsOf(sheet, 2, Section::Document, 0).size(), 8U);
    EXPECT_EQ(rowsOf(sheet, 2, 0).size(), 4U + 42);
    // LATE sorts before R001, so it opens page 3 and R041 closes it; the other nine stand on page
    // 4.
    EXPECT_EQ(filledRowsOf(sheet, 3, Section::Recipient, 0).front(), "D|LATE|");
    EXPECT_EQ(filledRowsOf(sheet, 3, Section::Recipient, 0).size(), 42U);
    EXPECT_THAT(filledRowsOf(sheet, 4, Section::Recipient, 2).back(), "D|R050||X|");
    EXPECT_THAT(filledRowsOf(sheet, 3, Section::Recipient, 2).front(), "D|LATE|||X");
    EXPECT_TRUE(sheet.addressees.contains("LATE    "));

    // Each recipient's copy keeps the document pages and its own recipient page.
    options.sentDate = {2026, 3, 9};
    // Together with the date, these two options cut a copy down to what concerns its addressee.
    // Page 4 has no row for LATE and is left out.
    options.ignoreBlanks = options.minimiseWaste = true;
    const Sheet waste = build(options);
    EXPECT_THAT(pagesOf(waste, "LATE    "), ElementsAre(1, 2, 3));
    // The extra addressee gets every page.
    options.issuedTo = companyRef("QS");
    EXPECT_THAT(pagesOf(build(options), "QS      "), ElementsAre(1, 2, 3, 4));
}

TEST_F(IssueSheet, ColumnsAreTheLatestEventsOrOneContinuationSheet) {
    addDocument("A-001");
    for (int day = 1; day <= 17; ++day)
        issue("A-001", "A", "CLIENT", {2026, 2, day}, "FC");
    struct Case {
        bool continuation;
        std::optional<int> sheetNo;
        std::string days;
        bool over;
        int continuationNo;
    };
    // 17 events for 15 columns. Without continuation the latest 15 are shown and overColumns tells
    // that some are missing. Sheet n starts after 15 * n events: No. 0 has days 1 to 15, No. 1
    // days 16 and 17, No. 5 nothing. Without a number the latest sheet is taken.
    for (const Case& example : {Case{false, {}, "3|4|5|6|7|8|9|10|11|12|13|14|15|16|17", true, 0},
                                Case{true, {}, "16|17|||||||||||||", false, 1},
                                Case{true, 0, "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15", false, 0},
                                Case{true, 5, "||||||||||||||", false, 5}}) {
        IssueSheetOptions options = this->options();
        options.continuationLayout = example.continuation;
        options.continuationNo = example.sheetNo;
        const Sheet sheet = build(options);
        EXPECT_EQ(rowsOf(sheet, 1, 15)[0], "A|Day|<|" + example.days) << example.days;
        EXPECT_EQ(sheet.overColumns, example.over);
        EXPECT_EQ(sheet.continuationNo, example.continuationNo);
    }

    // The previous sheet ends on the sent-since date: the build warns.
    issue("A-001", "A", "ENG", {2026, 2, 15}, "FI");
    // The FI line gives 15 February two events, the 15th and 16th in order, so the day is split:
    // one ends sheet No. 0 and the other begins No. 1. A reader of the latest sheet would miss the
    // first, hence the warning.
    IssueSheetOptions options = this->options();
    options.continuationLayout = true;
    options.sentDate = {2026, 2, 15};
    std::optional<int> warned;
    const Sheet sheet =
        *buildSheet(db(), options, today, {.continuationWarning = [&](int no) { warned = no; }});
    EXPECT_TRUE(sheet.continuationWarning);
    EXPECT_EQ(warned, 0);
}

TEST_F(IssueSheet, WhileTheContinuationWarningWaitsAnotherWorkstationsWriteIsSeen) {
    addDocument("A-001");
    for (int day = 1; day <= 17; ++day)
        issue("A-001", "A", "CLIENT", {2026, 2, day}, "FC");
    issue("A-001", "A", "ENG", {2026, 2, 15}, "FI");
    IssueSheetOptions options = this->options();
    options.continuationLayout = true;
    options.sentDate = {2026, 2, 15};
    // A second engine on the same files plays the other workstation, with nothing shared in memory
    // between the two.
    table::Engine otherEngine{files};
    const Database other(otherEngine, folder);
    bool hiddenMeanwhile = false;
    // Runs in the middle of the build, where the program would have a message box open. The other
    // side's write must get through at that moment, and a read through this project's own database
    // must return the new value and not an earlier one.
    const auto warned = [&](int) {
        other.popnm().find(POPNM::POPNM, "ENG     ").set(POPNM::HIDEONMTX, true);
        hiddenMeanwhile = hideOnMtxByRef(db(), "ENG     ");
    };
    const std::optional<Sheet> sheet = buildSheet(db(), options, today, {.continuationWarning = warned});
    ASSERT_TRUE(sheet && sheet->continuationWarning);
    EXPECT_TRUE(hiddenMeanwhile);
}

TEST_F(IssueSheet, PageWizeSuggestsTheSmallestNumberOfDocumentsThatSavesPages) {
    // Document pages times recipient pages: 60 at 26 a page give 3, and 30 at the remaining 14
    // give 3.
    EXPECT_EQ(ordinaryPages(60, 30, 26), 9);
    const auto first = pageWize(60, 30, 9);
    ASSERT_TRUE(first);
    // 10 documents leave 30 rows for recipients, so 6 x 1 pages. 20 and 30 documents give 6 as
    // well (3 x 2 and 2 x 3), and the smallest number wins.
    EXPECT_EQ(first->noDocuments, 10);
    EXPECT_EQ(first->noPages, 6);
    EXPECT_EQ(ordinaryPages(50, 10, 26), 2);
    EXPECT_FALSE(pageWize(50, 10, 2));
    EXPECT_EQ(ordinaryPages(100, 20, 30), 8);
    const auto third = pageWize(100, 20, 8);
    ASSERT_TRUE(third);
    // The fewest pages count first: 15 documents would already save one with 7 x 1, but 20 give 5
    // x 1.
    EXPECT_EQ(third->noDocuments, 20);
    EXPECT_EQ(third->noPages, 5);
    EXPECT_FALSE(pageWize(30, 9, 1));

    // Taken up, it holds for the build; cancelled, nothing is built.
    manyDocumentsAndRecipients(60, 30);
    IssueSheetOptions options = this->options();
    options.pageWize = true;
    // The callback changes the sheet in place and returns true to go on. Returning false cancels,
    // and buildSheet() then gives an empty optional.
    Sheet sheet =
        *buildSheet(db(), options, today, {.pageWize = [](Sheet& sheet, const PageWizeSuggestion& s) {
                        useSuggestion(sheet, s);
                        return true;
                    }});
    EXPECT_EQ(sheet.noDocuments, 10);
    EXPECT_EQ(sheet.noPages, 6);
    EXPECT_EQ(sheet.pages.back().pageNo, 6);
    EXPECT_FALSE(buildSheet(db(), options, today,
                            {.pageWize = [](Sheet&, const PageWizeSuggestion&) { return false; }}));
}

TEST_F(IssueSheet, PagesWithoutDistributionAndOutsideTheRangeAreDropped) {
    // 14 recipient rows a page: R001 to R014, R015 to R028, R029 and R030. Two columns are dated the 9th:
    // R020 is marked in the first (FC), R005 in the second (FI); nobody on the third page is.
    manyDocumentsAndRecipients(1, 30);
    issue("D-001", "A", "R020", {2026, 3, 9}, "FC");
    issue("D-001", "A", "R005", {2026, 3, 9}, "FI");
    struct Case {
        bool ignoreBlanks;
        Date sentDate;
        std::optional<int> from, to;
        std::set<int> pages;
    };
    // With a date, a page stays if one of its rows has a mark since then; without one, a mark in
    // any column will do, and all three pages have those of 2 March. The last case applies both
    // limits: {1, 2} by the marks, from 2 on by the range, leaves {2}.
    for (const Case& example : {Case{true, {2026, 3, 9}, {}, {}, {1, 2}}, Case{true, {}, {}, {}, {1, 2, 3}},
                                Case{false, {}, 2, 3, {2, 3}}, Case{true, {2026, 3, 9}, 2, {}, {2}}}) {
        IssueSheetOptions options = this->options();
        options.ignoreBlanks = example.ignoreBlanks;
        options.sentDate = example.sentDate;
        options.printFrom = example.from;
        options.printTo = example.to;
        Sheet sheet = build(options);
        ASSERT_EQ(sheet.noPages, 3);
        // The return value tells whether pages were removed. build() itself still reports all
        // three.
        EXPECT_EQ(dropPages(sheet), example.pages.size() < 3);
        std::set<int> pages;
        for (const PageRow& row : sheet.pages)
            pages.insert(row.pageNo);
        EXPECT_EQ(pages, example.pages);
    }
}

TEST_F(IssueSheet, AnOriginatorWithoutDocumentsGivesOneBlankPageAndOneCopyWithoutAddressee) {
    const Sheet sheet = build(options());
    EXPECT_EQ(sheet.noPages, 1);
    // The page keeps its full 45 rows, left blank, so the layout prints an empty grid.
    EXPECT_EQ(rowsOf(sheet, 1, 1).size(), 45U);
    EXPECT_THAT(filledRowsOf(sheet, 1, Section::Document, 1), IsEmpty());
    EXPECT_THAT(copiesOnOffer(sheet), ElementsAre(""));
}

TEST_F(IssueSheet, OptionsKeepTheirSettingsRows) {
    IssueSheetOptions options = loadIssueSheetOptions(db(), DateOrder::DayMonthYear);
    EXPECT_EQ(options.noDocuments, 26);
    EXPECT_EQ(options.noColumns, 15);
    EXPECT_EQ(options.drgReseOut, "");
    EXPECT_TRUE(options.sentDate.empty());
    EXPECT_FALSE(options.pageWize || options.recipsAtEnd || options.minimiseWaste);

    // Saved as given, right-aligned in 10 places of a 30-character field, and only turned into 26
    // when loaded, being below the least number of 5.
    options.noDocuments = 4;
    options.noColumns = 20;
    options.drgReseOut = "FL";
    options.sentDate = {2026, 3, 5};
    options.issuedTo = companyRef("QS");
    options.pageWize = options.recipsAtEnd = true;
    options.minimiseWaste = true; // without "Ignore Sheets with No Dist." it is saved false
    saveIssueSheetOptions(db(), options, DateOrder::MonthDayYear);
    EXPECT_EQ(getDescByRef(db(), "0ND"), padRight(padLeft("4", 10), 30));
    EXPECT_EQ(trim(getDescByRef(db(), "0SD")), "03/05/2026");
    // Dates are stored as text in the order passed in, so loading needs the same one: read day
    // first, "03/05/2026" would be 3 May.
    IssueSheetOptions loaded = loadIssueSheetOptions(db(), DateOrder::MonthDayYear);
    EXPECT_EQ(loaded.noDocuments, 26);
    EXPECT_EQ(loaded.noColumns, 20);
    EXPECT_EQ(loaded.drgReseOut, "FL");
    EXPECT_EQ(loaded.sentDate, Date(2026, 3, 5));
    EXPECT_EQ(loaded.issuedTo, "QS      ");
    EXPECT_TRUE(loaded.pageWize && loaded.recipsAtEnd);
    EXPECT_FALSE(getFlagByRef(db(), "0MW"));

    // An addressee that no company has any more is dropped.
    setDescByRef(db(), "0IT", "GONE");
    EXPECT_EQ(loadIssueSheetOptions(db(), DateOrder::DayMonthYear).issuedTo, "");
}

TEST(IssueSheetDates, PeriodsAndTheirNames) {
    const Date wednesday(2026, 3, 18), sunday(2026, 3, 22), monday(2026, 3, 16);
    // prevMonday() gives the Monday of the date's own week, which ends on Sunday, so the 22nd goes
    // back six days and a Monday stays put. lastMonday() is a week earlier. In the same way
    // prevMonth() gives the first of the current month and lastMonth() that of the month before.
    EXPECT_EQ(prevMonday(wednesday), Date(2026, 3, 16));
    EXPECT_EQ(lastMonday(wednesday), Date(2026, 3, 9));
    EXPECT_EQ(prevMonday(sunday), Date(2026, 3, 16));
    EXPECT_EQ(prevMonday(monday), monday);
    EXPECT_EQ(lastMonth(Date(2026, 1, 15)), Date(2025, 12, 1));
    EXPECT_EQ(prevMonth(Date(2026, 3, 31)), Date(2026, 3, 1));
    // Padded to 17 characters, the length of the longest date, "30 September 2026". An empty date
    // gives the same width, with the second argument at the front.
    EXPECT_EQ(dtol(Date(2026, 3, 5)), "05 March 2026    ");
    EXPECT_EQ(dtol(Date(), "-"), "-" + std::string(16, ' '));
    EXPECT_EQ(dtol(Date(2026, 9, 30)), "30 September 2026");
    struct Case {
        Date since, today;
        std::string title;
    };
    // The first match wins: 1 June 2026 is a Monday and the first of its month, yet with the same
    // day as today it reads "Today". A date that starts no such period, like 3 February, is
    // spelled out by dtol(), whose padding leaves the space at the end.
    for (const Case& example :
         {Case{monday, monday, "Documents Issued Today"},
          Case{Date(2026, 6, 1), Date(2026, 6, 1), "Documents Issued Today"},
          Case{monday, wednesday, "Documents Issued This Week"},
          Case{Date(2026, 3, 9), wednesday, "Documents Issued Since Last Week"},
          Case{Date(2026, 3, 1), wednesday, "Documents Issued This Month"},
          Case{Date(2026, 2, 1), wednesday, "Documents Issued Since Last Month"},
          Case{Date(2026, 2, 3), wednesday, "Documents Issued Since : 03 February 2026 "},
          Case{Date(), wednesday, ""}})
        EXPECT_EQ(periodTitle(example.since, example.today), example.title) << example.since.key();
}

} // namespace
} // namespace korlith::reports
