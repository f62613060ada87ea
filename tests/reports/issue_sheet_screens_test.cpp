/*
 * Drives the issue sheet form the way a user would, by pressing buttons, typing and answering
 * boxes, and checks what is shown, saved and printed. Preview and Print take the same path: the
 * entries are checked, the options saved and the sheet built, perhaps with a question or warning
 * on the way, and then the selection form offers the copies. From there control returns to the
 * options form, where Esc ends the run. Saved options are rows looked up by short codes such as
 * "0ND", which tests write before open() and read back afterwards.
 */
#include "reports/forms/issue_sheet_form.h"

#include "core/notices.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "reports/issue_sheet_fixture.h"
#include "reports/screens.h"
#include "support/grid_driver.h"
#include "support/pdf_reader.h"
#include "support/print_spooler.h"

#include <QImage>

namespace korlith::reports {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class IssueSheetScreens : public test::IssueSheetTest {
protected:
    IssueSheetScreens() {
        addScreens(screens);
        history();
    }

    void open() { openScreen(Screen::DOCUMATRIX, "DOCUMATRIX"); }
};

TEST_F(IssueSheetScreens, OpensOnTheFirstCompanyAndTheSavedOptionsAndKeepsThemWhenBuilt) {
    // A saved number below 5 is not taken over: the form shows 26 instead, and building the sheet
    // then saves 26 in place of the 4.
    setDescByRef(db(), "0ND", "         4");
    setFlagByRef(db(), "0IB", false);
    // Saved as set, yet shown cleared and disabled, because it depends on IGNOREBLANKS, which is
    // off.
    setFlagByRef(db(), "0MW", true);
    open();
    EXPECT_EQ(driver.caption(), "Document Issue Sheet");
    EXPECT_EQ(driver.text("MADEBY"), "ARCH");
    EXPECT_EQ(driver.text("NO_DOCUMENTS"), "26");
    EXPECT_FALSE(driver.isChecked("MINIMISEWASTE"));
    EXPECT_FALSE(driver.isEnabled("MINIMISEWASTE"));
    EXPECT_FALSE(driver.isEnabled("CONTINUATION_NO"));
    EXPECT_FALSE(driver.isVisible("NoDocuments"));

    // Ticking this box also ticks and enables MINIMISEWASTE, and clearing it clears the other
    // again, which is why "0MW" is saved false below.
    driver.press("IGNOREBLANKS");
    EXPECT_TRUE(driver.isChecked("MINIMISEWASTE"));
    EXPECT_TRUE(driver.isEnabled("MINIMISEWASTE"));
    driver.press("IGNOREBLANKS");
    EXPECT_FALSE(driver.isChecked("MINIMISEWASTE"));
    driver.press("RECIPSATEND");
    EXPECT_FALSE(driver.isEnabled("NO_DOCUMENTS"));
    EXPECT_FALSE(driver.isEnabled("PAGEWIZE"));
    driver.press("RECIPSATEND");
    driver.press("CONTINUATIONLAYOUT");
    EXPECT_TRUE(driver.isEnabled("CONTINUATION_NO"));
    driver.press("CONTINUATIONLAYOUT");
    // The Monday of the current week: the fixture's today is Wednesday 18 March 2026, so the 16th.
    driver.press("SentThisWeek");
    EXPECT_EQ(driver.text("SENTDATE"), "16/03/2026");

    // Three copies offered; one cleared, the other two previewed in reference order.
    driver.press("Preview");
    driver.expectForm("SELDOCUMATRIX");
    test::GridDriver grid(driver);
    // Only ENG was sent anything since the 16th, so one copy is on offer, and it is ticked from
    // the start.
    EXPECT_THAT(grid.rows(), ElementsAre("[x]|ENG|Keel Structural Engineers"));
    driver.press("PrintAll");
    driver.expectForm("Preview");
    EXPECT_EQ(driver.caption(), "Preview - DOCUMATRIX15");
    driver.press("Quit");
    driver.expectForm("DOCUMATRIX");
    EXPECT_FALSE(driver.isVisible("NoDocuments"));
    EXPECT_EQ(trim(getDescByRef(db(), "0SD")), "16/03/2026");
    EXPECT_EQ(trim(getDescByRef(db(), "0ND")), "26");
    EXPECT_FALSE(getFlagByRef(db(), "0MW"));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(IssueSheetScreens, CopiesAreChosenInTheSelection) {
    open();
    driver.press("Print");
    driver.expectForm("SELDOCUMATRIX");
    test::GridDriver grid(driver);
    EXPECT_THAT(grid.column("Recipient"), ElementsAre("CLIENT", "ENG", "QS"));
    // The bold button shows which choice fits the ticks: PrintSelected turns bold, and PrintAll is
    // disabled, as soon as one copy is cleared.
    const auto selectedInBold = [this] { return driver.find("PrintSelected").font().bold(); };
    EXPECT_TRUE(driver.isEnabled("PrintAll"));
    EXPECT_FALSE(selectedInBold());
    grid.select("ENG");
    // A click in the Print column turns the tick of that row over. All three copies start ticked,
    // so this leaves two.
    grid.click("Print");
    EXPECT_EQ(session.task.picked, 2);
    EXPECT_FALSE(driver.isEnabled("PrintAll"));
    EXPECT_TRUE(selectedInBold());
    driver.press("All");
    EXPECT_EQ(session.task.picked, 3);
    EXPECT_TRUE(driver.isEnabled("PrintAll"));
    EXPECT_FALSE(selectedInBold());
    EXPECT_EQ(driver.focused(), "Grid1");
    driver.press("None");
    EXPECT_EQ(session.task.picked, 0);
    EXPECT_TRUE(selectedInBold());
    // Nothing ticked, nothing printed.
    driver.press("PrintSelected");
    driver.expectForm("DOCUMATRIX");

    driver.press("Preview");
    driver.expectForm("SELDOCUMATRIX");
    driver.key("Esc");
    driver.expectForm("DOCUMATRIX");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(IssueSheetScreens, PrintSendsEachChosenCopyToThePrinter) {
    open();
    driver.press("SentThisWeek");
    driver.press("Print");
    driver.expectForm("SELDOCUMATRIX");
    driver.press("PrintAll");
    // Without a printer, the copy goes to a PDF file.
    driver.choose("C:\\ENG.PDF");
    driver.expectForm("DOCUMATRIX");
    const std::vector<std::string> pages = test::pdfPages(files.hostPath("C:\\ENG.PDF"));
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_THAT(pages[0], HasSubstr("ENG \x96 Keel Structural Engineers"));
    // The PDF went to the root of the drive, but the run must leave the project's folder as the
    // current one.
    EXPECT_EQ(files.currentFolder(), folder);
    driver.key("Esc");
}

TEST_F(IssueSheetScreens, EachAddresseesCopyIsAJobOfItsOwnAndAPrinterThatHasGoneIsExplainedForEach) {
    test::PrintSpooler spooler({"Office_Laser", "Plotter"});
    open();
    driver.press("Print");
    driver.expectForm("SELDOCUMATRIX");
    driver.press("PrintAll");
    driver.expectForm("DOCUMATRIX");
    const std::vector<test::PrintedJob> jobs = spooler.jobs(3);
    ASSERT_EQ(jobs.size(), 3U);
    const char* addressees[] = {"CLIENT \x96 Portside Development Corporation",
                                "ENG \x96 Keel Structural Engineers", "QS \x96 Barrow Cost Consultants"};
    for (size_t copy = 0; copy < jobs.size(); ++copy) {
        // No printer has been chosen yet, and the jobs go to the first of the two queues.
        EXPECT_EQ(jobs[copy].queue, "Office_Laser");
        ASSERT_EQ(jobs[copy].pages.size(), 1U);
        EXPECT_THAT(jobs[copy].pages[0], HasSubstr(addressees[copy]));
    }

    // As the program runs it, a printer's failure is explained and the run goes on.
    desktop.errorHandler = [this](const std::exception& failure) {
        show(desktop, judgeFailure(failure).notice);
    };
    desktop.printer = "Plotter";
    spooler.remove("Plotter");
    driver.press("Print");
    driver.expectForm("SELDOCUMATRIX");
    driver.press("PrintAll");
    // One box for each copy: a failed copy does not keep the next from being tried.
    for (int copy = 0; copy < 3; ++copy) {
        const test::BoxText advice = driver.answer();
        EXPECT_EQ(advice.title, "Problem");
        EXPECT_THAT(advice.text, HasSubstr("Korlith is unable to print"));
    }
    driver.expectForm("DOCUMATRIX");
    EXPECT_EQ(files.currentFolder(), folder);
    // Still the three jobs of the first run, so nothing was diverted to the printer that is left.
    EXPECT_EQ(spooler.jobs(3).size(), 3U);
    driver.key("Esc");
}

TEST_F(IssueSheetScreens, WithoutAnOriginatorNothingIsBuiltOrSaved) {
    open();
    driver.type("MADEBY", "");
    driver.press("Preview");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_THAT(box.text, HasSubstr("You must select a document originator"));
    // The originator is checked before the options are saved, so no row has been written.
    EXPECT_FALSE(codeExists(db(), "0ND"));
    driver.key("Esc");
}

TEST_F(IssueSheetScreens, ANumberOfDocumentsBeyondTheSpinnersRangeIsTurnedDown) {
    // Stored by other means: shown as it is, but a page would have no room left for its recipients.
    setDescByRef(db(), "0ND", "        45");
    open();
    EXPECT_EQ(driver.text("NO_DOCUMENTS"), "45");
    driver.press("Preview");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_THAT(box.text, HasSubstr("must be from 5 to 35"));
    EXPECT_EQ(driver.focused(), "NO_DOCUMENTS");
    // The test stored "0ND" itself, so a different row has to show that nothing was saved.
    EXPECT_FALSE(codeExists(db(), "0NC"));
    // With the recipients at the end the number plays no part.
    driver.press("RECIPSATEND");
    driver.press("Preview");
    // Three documents and three recipients would fit on one page, so the build asks whether to put
    // them there. "No" keeps the recipients on their own page and goes on to the selection.
    EXPECT_EQ(driver.answer("No").title, "Could Use Less Paper");
    driver.expectForm("SELDOCUMATRIX");
    driver.press("Cancel");
    driver.expectForm("DOCUMATRIX");
    driver.press("RECIPSATEND");
    driver.type("NO_DOCUMENTS", "30");
    driver.press("Preview");
    driver.expectForm("SELDOCUMATRIX");
    driver.press("Cancel");
    driver.expectForm("DOCUMATRIX");
    EXPECT_EQ(trim(getDescByRef(db(), "0ND")), "30");
    driver.key("Esc");
}

TEST_F(IssueSheetScreens, AfterAnIssueRunItTakesTheRunsOriginatorAndDate) {
    setDescByRef(db(), "0IS", "01/03/2026");
    setDescByRef(db(), "0SD", "02/03/2026");
    session.task.autoAction = "DOCUMATRIX";
    session.task.autoMadeBy = companyRef("QS");
    session.task.autoIssuDate = Date(2026, 3, 16);
    open();
    EXPECT_EQ(driver.text("MADEBY"), "QS");
    EXPECT_EQ(driver.text("SENTDATE"), "16/03/2026");
    // The run's date goes into the sent-since field, and the saved issued-since date is left out.
    // Otherwise the sheet could lose documents that the run did not ask to drop.
    EXPECT_EQ(driver.text("ISSUDATE"), "");
    driver.key("Esc");
}

TEST_F(IssueSheetScreens, FromTheReportsMenuItShowsTheSavedDates) {
    setDescByRef(db(), "0IS", "01/03/2026");
    setDescByRef(db(), "0SD", "02/03/2026");
    open();
    EXPECT_EQ(driver.text("MADEBY"), "ARCH");
    EXPECT_EQ(driver.text("SENTDATE"), "02/03/2026");
    EXPECT_EQ(driver.text("ISSUDATE"), "01/03/2026");
    driver.key("Esc");
}

TEST_F(IssueSheetScreens, AContinuationSheetStartingOnTheSentSinceDateOffersThePreviousOne) {
    // With the five March events, 22 in all: the latest sheet is No. 1, and No. 0 ends on 15 February.
    for (int day = 1; day <= 17; ++day)
        issue("A-003", "A", "CLIENT", {2026, 2, day}, "FI");
    // Turns the continuation layout on. At 15 columns a sheet, No. 0 takes the events of 1 to 15
    // February and No. 1 the remaining seven.
    setFlagByRef(db(), "0CL", true);
    setDescByRef(db(), "0SD", "15/02/2026");
    open();
    driver.press("Preview");
    test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Warning");
    EXPECT_THAT(box.text,
                HasSubstr("The last issue on the previous continuation sheet (No. 0) IS FOR THE SAME DAY"));
    driver.expectForm("SELDOCUMATRIX");
    // Clearing all and ticking QS leaves a single preview to close before the question about the
    // reprint comes.
    driver.press("None");
    test::GridDriver(driver).select("QS");
    test::GridDriver(driver).click("Print");
    driver.press("PrintSelected");
    driver.expectForm("Preview");
    driver.press("Quit");
    box = driver.answer("Yes");
    EXPECT_EQ(box.title, "Reprint Previous Continuation Sheet");
    EXPECT_THAT(box.text, HasSubstr("DO YOU WANT TO REPRINT THE PREVIOUS ONE"));
    driver.expectForm("DOCUMATRIX");
    // "Yes" prints nothing by itself: it enters the previous sheet's number, padded to three
    // places, and puts the focus there for the user to start again.
    EXPECT_EQ(driver.text("CONTINUATION_NO"), "  0");
    EXPECT_EQ(driver.focused(), "CONTINUATION_NO");
    driver.key("Esc");
}

TEST_F(IssueSheetScreens, PageWizeOffersFewerPagesOrCancelsTheReport) {
    for (int number = 1; number <= 60; ++number)
        addDocument("D-" + std::to_string(100 + number));
    for (int number = 1; number <= 30; ++number) {
        const std::string company = "R" + std::to_string(100 + number);
        addCompany(company, "Recipient " + company);
        issue("D-101", "A", company, {2026, 3, 2}, "FC");
    }
    setFlagByRef(db(), "0PW", true);
    open();
    driver.press("Preview");
    // The 60 documents and 30 recipients come on top of the history's three of each. At 26
    // documents a page that is 3 pages of documents times 3 of recipients, hence the 9 in the
    // message.
    driver.expectForm("PAGEWIZE");
    EXPECT_EQ(driver.text("Message"), "PageWize Can Reduce the Number of Pages Printed");
    EXPECT_THAT(driver.text("Current"),
                HasSubstr("with 26 documents listed in the top section) CREATES A REPORT 9 "
                          "page(s) long."));
    // 63 documents and 33 recipient rows: 3 x 3 pages, or 3 x 2 from 21 documents a page.
    EXPECT_THAT(driver.text("Suggested"), HasSubstr("to 21 will result in the report being 6 page(s) long."));
    driver.key("Esc");
    driver.expectForm("DOCUMATRIX");
    EXPECT_TRUE(getFlagByRef(db(), "0PW"));
    driver.key("Esc");
}

TEST(IssueSheetPicture, DrawsALinePerColumnAndTheDividerOnlyWhenAsked) {
    // The lines met across the picture at height `y` in the colour given.
    const auto linesAt = [](const std::string& png, int y, QRgb colour) {
        const QImage image = QImage::fromData(QByteArray::fromStdString(png));
        // Counts pixels, so a ruled line one pixel wide counts once. The outermost pixels on both
        // sides are skipped to keep the frame out.
        int lines = 0;
        for (int x = 1; x + 1 < image.width(); ++x)
            lines += image.pixel(x, y) == colour;
        return lines;
    };
    const QRgb column = qRgb(31, 78, 121), divider = qRgb(200, 0, 0);
    EXPECT_EQ(linesAt(sheetPicture(26, 15, true), 30, column), 15);
    EXPECT_EQ(linesAt(sheetPicture(26, 20, true), 30, column), 20);
    // 26 of the 40 rows are documents: the divider lies at 26/40 of the ruled height.
    const int y = 10 + 76 * 26 / 40;
    EXPECT_GT(linesAt(sheetPicture(26, 15, true), y, divider), 50);
    EXPECT_EQ(linesAt(sheetPicture(26, 15, false), y, divider), 0);
}

} // namespace
} // namespace korlith::reports
