/*
 * Tests the distribution, not-issued, exception and transmittals reports in two ways. Some tests
 * drive a screen through the reports menu, checking its defaults, which controls are enabled, what
 * a run leaves in the session and which layout the preview picks. The others call the extraction
 * directly, build a job for the same filters and compare the text of the printed PDF. In those the
 * extraction has to come first, since the job is given the choices and at most a count, not the
 * rows. Both kinds share the session and the project history of the base fixture.
 */
#include "platform/base/text.h"
#include "report_history.h"
#include "reports/distribution_exceptions.h"
#include "reports/document_distribution.h"
#include "reports/documents_not_issued.h"
#include "reports/forms/distribution_report_screens.h"
#include "reports/forms/transmittals_report_form.h"
#include "support/pdf_reader.h"

#include <QPalette>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

// The screens of the distribution reports worked through the reports menu, and the pages their layouts
// print.

namespace korlith {
namespace {

using testing::HasSubstr;
using testing::Not;

class DistributionScreens : public test::ReportHistory {
protected:
    // The trailing comma is part of the list's form. These days are skipped when a due date is
    // counted: a revision received on Friday 06/03/2026 with one working day allowed falls due on
    // Monday 09/03/2026.
    DistributionScreens() { session.project.inhibitDays = "SAT,SUN,"; }

    // The name serves both as the button pressed in the menu and as the form then expected.
    // PRNTRANS sits in another group of the menu, which has to be opened before its button can be
    // pressed.
    void open(const char* screen) {
        openReportsMenu();
        // The view makes this a comparison of text; two plain char pointers would compare
        // addresses.
        if (std::string_view(screen) == "PRNTRANS")
            driver.press("Other Reports");
        driver.press(screen);
        driver.expectForm(screen);
    }
    /// Previews the report and answers the layout that the preview ran.
    std::string preview() { return driver.previewedLayout("PrintPrv"); }
    /// All the pages of a job, as text. With KORLITH_PICTURES set to a folder, the PDF is kept there to be
    /// looked at.
    std::vector<std::string> pages(const report::Job& job, std::string_view name) const {
        // The name also becomes the name of the kept picture, so jobs whose pages are to be looked
        // at side by side need different names.
        const std::string path = pdf(job, name);
        // getenv answers null when the variable is not set, and then nothing is copied. The folder
        // has to exist already, because copy_file does not create it and throws. A picture of the
        // same name from an earlier run is replaced.
        if (const char* pictures = std::getenv("KORLITH_PICTURES"))
            std::filesystem::copy_file(path, std::filesystem::path(pictures) / (std::string(name) + ".pdf"),
                                       std::filesystem::copy_options::overwrite_existing);
        return test::pdfPages(path);
    }
    // Bundles what a job needs to describe itself. The checks are keyed by the names of the
    // screen's check boxes, and the filters should be those given to the extraction, or the
    // heading would describe other rows than those printed.
    reports::ReportRun run(const reports::ReportFilters& filters, std::map<std::string, bool> checks,
                           std::string company = {}) {
        return {.session = session,
                .filters = filters,
                .company = std::move(company),
                .checks = std::move(checks)};
    }
};

// Each press of PagePerOrig flips the box: ticked, the preview runs PRNCDISTNP; cleared, PRNCDIST.
// Each run also stores the state of the box in the session's memories.
TEST_F(DistributionScreens, TheDistributionScreenPicksItsLayoutByThePageOption) {
    open("PRNCDIST");
    EXPECT_EQ(driver.caption(), "Document Distribution Report");
    EXPECT_EQ(driver.focused(), "NameRef");
    for (const char* ticked : {"ListAll", "JustCurrent", "PagePerOrig"})
        EXPECT_TRUE(driver.isChecked(ticked)) << ticked;
    EXPECT_FALSE(driver.isEnabled("IssuOptn"));
    EXPECT_FALSE(driver.isEnabled("DRGRETE"));

    EXPECT_EQ(preview(), "PRNCDISTNP");
    EXPECT_TRUE(session.memories.pagePerOrig);
    driver.press("PagePerOrig");
    EXPECT_EQ(preview(), "PRNCDIST");
    EXPECT_FALSE(session.memories.pagePerOrig);
    EXPECT_EQ(driver.text("Message"), "");

    // A company that was sent nothing.
    session.task.nameRef = "KEPT    ";
    // The value planted in the task must survive this run: a run that extracts nothing shows a box
    // and leaves the task's company as it was.
    driver.type("NameRef", "STRUCT");
    driver.press("PrintPrv");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Unable to print report");
    EXPECT_EQ(box.text, "No Records Extracted\n");
    EXPECT_EQ(session.task.nameRef, "KEPT    ");

    // Esc stops a run without output; the next one runs to its end.
    driver.type("NameRef", "");
    // The key is queued before the button is pressed so that it is already waiting when the
    // extraction starts. The plain preview afterwards shows that the Esc was used up and does not
    // stop the next run.
    driver.keyAhead("Esc");
    driver.press("PrintPrv");
    driver.expectForm("PRNCDIST");
    EXPECT_EQ(preview(), "PRNCDIST");
}

TEST_F(DistributionScreens, TheDistributionPageListsEachRevisionWithItsRecipients) {
    // CLIENT picks the revisions, not the lines: the A-100 A line to QS is printed below as well,
    // because every recipient of a chosen revision is listed.
    reports::DistributionRun extract{.nameRef = "CLIENT  "};
    extract.filters.madeBy = extract.filters.toMadeBy = "ARCH";
    ASSERT_EQ(reports::extractDistribution(session, extract, silently), 3u);
    const reports::ReportRun printed =
        run(extract.filters, {{"PagePerOrig", true}, {"ListAll", true}, {"JustCurrent", true}}, "CLIENT  ");
    const std::vector<std::string> all = pages(reports::documentDistributionJob(printed), "CDIST");
    ASSERT_EQ(all.size(), 1u);
    const std::string& page = all[0];
    // The page text holds one byte for each character, here in Windows-1252: \x96 is the en dash
    // and \xB7 the middle dot. The space after each escape also ends it; a letter from A to F or a
    // digit there would be read as part of the number.
    EXPECT_THAT(page, HasSubstr("P1 \x96 Harbour Offices"));
    EXPECT_THAT(page, HasSubstr("Document Distribution Report"));
    EXPECT_THAT(page,
                HasSubstr("Documents of ARCH \xB7 Revisions issued to CLIENT Harbour Estates, with every "
                          "recipient \xB7 Most recent revisions only"));
    EXPECT_THAT(page, HasSubstr("ARCH Harbour & Lane Architects"));
    EXPECT_THAT(page, HasSubstr("A-100 GROUND FLOOR PLAN A 02/02/2026 A QS Quantity Surveyors Ltd 03/02/2026 "
                                "000003 FC For Construction 1xA1"));
    EXPECT_THAT(page, HasSubstr("CLIENT Harbour Estates 03/02/2026 000002 FI For Information 1xA1"));
    EXPECT_THAT(page, HasSubstr("3 issue lines"));
    EXPECT_THAT(page, HasSubstr("Printed 16/03/2026"));

    // A new page for each originator.
    ASSERT_EQ(reports::extractDistribution(session, {}, silently), 7u);
    // The seven lines extracted belong to two originators, ARCH and STRUCT, hence two pages with
    // the option and one without. The second job prints the same extracted rows again, so only the
    // check makes the difference.
    EXPECT_EQ(pages(reports::documentDistributionJob(
                        run({}, {{"PagePerOrig", true}, {"ListAll", true}, {"JustCurrent", true}})),
                    "CDISTNP")
                  .size(),
              2u);
    EXPECT_EQ(pages(reports::documentDistributionJob(
                        run({}, {{"PagePerOrig", false}, {"ListAll", true}, {"JustCurrent", true}})),
                    "CDIST1")
                  .size(),
              1u);
}

TEST_F(DistributionScreens, TheNotIssuedScreenAllowsDaysOnlyWhenAskedForLateIssues) {
    open("PRNNOISS");
    EXPECT_EQ(driver.caption(), "Documents Not Issued, or Not Issued on Time Report");
    EXPECT_EQ(driver.focused(), "MadeBy");
    EXPECT_TRUE(driver.isChecked("NotIssued"));
    EXPECT_TRUE(driver.isChecked("JustCurrent"));
    EXPECT_EQ(driver.text("NoDays"), "1");
    EXPECT_FALSE(driver.isEnabled("NoDays"));
    EXPECT_FALSE(driver.isEnabled("NoDaysCaption"));

    // The check box's caption is greyed while it is cleared.
    const auto dimmed = [this] {
        // The box itself stays enabled so that it can be ticked again, and isEnabled therefore
        // cannot tell whether the caption is grey. Comparing the colour for active text with the
        // one for disabled text can.
        const QPalette& palette = driver.find("NotIssued").palette();
        return palette.color(QPalette::Active, QPalette::WindowText) ==
               palette.color(QPalette::Disabled, QPalette::WindowText);
    };
    EXPECT_FALSE(dimmed());
    driver.press("NotIssued");
    EXPECT_TRUE(dimmed());
    EXPECT_TRUE(driver.isEnabled("NotIssued"));
    EXPECT_TRUE(driver.isEnabled("NoDays"));
    EXPECT_TRUE(driver.isEnabled("NoDaysAfter"));
    EXPECT_EQ(driver.focused(), "NoDays");
    // Zero is a valid number of days: the run goes ahead and the memory takes 0, not the default
    // of 1.
    driver.type("NoDays", "0");
    EXPECT_EQ(preview(), "PRNNOISS");
    EXPECT_FALSE(session.memories.notIssued);
    EXPECT_EQ(session.memories.noDays, 0);

    // Ticked again, the number is kept but plays no part; STRUCT's revisions were all issued.
    driver.press("NotIssued");
    EXPECT_FALSE(driver.isEnabled("NoDays"));
    EXPECT_FALSE(dimmed());
    driver.type("MadeBy", "STRUCT");
    driver.key("Tab");
    driver.press("PrintPrv");
    EXPECT_EQ(driver.answer().text, "No Records Extracted\n");
    // Unlike the task's company on the distribution screen, the memories are written even when the
    // run finds nothing.
    EXPECT_TRUE(session.memories.notIssued);
    EXPECT_EQ(session.memories.noDays, 0);

    // Opened again, the screen shows its own defaults, whatever the last run left.
    driver.press("NotIssued");
    // This run leaves notIssued false in the memories. Reopening must show the box ticked and yet
    // leave that memory alone, which the last line of the test checks.
    EXPECT_EQ(preview(), "PRNNOISS");
    driver.press("Quit");
    driver.press("PRNNOISS");
    driver.expectForm("PRNNOISS");
    EXPECT_TRUE(driver.isChecked("NotIssued"));
    EXPECT_EQ(driver.text("NoDays"), "1");
    EXPECT_FALSE(session.memories.notIssued);
}

TEST_F(DistributionScreens, TheNotIssuedPageShowsTheDueDateTheFirstIssueAndTheDaysLate) {
    // The choice is stated three times, in the memories, in the extraction's run and in the job's
    // checks. They have to agree, or the rows and the headings would belong to different reports.
    session.memories.notIssued = false;
    session.memories.noDays = 1;
    document("STRUCT", "S-203", "RETAINING WALL");
    // 6 March 2026 is a Friday, so one working day later is Monday the 9th. The issue on Tuesday
    // the 10th is one day late.
    revision("STRUCT", "S-203", "1", Date(2026, 3, 6), "FC");
    transmittal(9, "QS", 6, Date(2026, 3, 10), {{"S-203 1", "FC"}});
    // Never issued in the three years since; the column has room for the asterisks of so many days.
    document("STRUCT", "S-204", "OLD SURVEY");
    // Due on 02/03/2023 and still not issued on 16/03/2026, it is 1110 days late. That is four
    // digits, and the column prints three asterisks instead.
    revision("STRUCT", "S-204", "1", Date(2023, 3, 1), "FC");
    ASSERT_EQ(reports::extractNotIssued(session, {.notIssued = false}, silently), 4u);
    const std::string page =
        pages(reports::documentsNotIssuedJob(run({}, {{"JustCurrent", true}, {"NotIssued", false}})), "NOISS")
            .at(0);
    EXPECT_THAT(page, HasSubstr("Documents Not Issued, or Not Issued on Time"));
    EXPECT_THAT(page, HasSubstr("Revisions not issued within 1 working day of receipt \xB7 All documents"));
    // The days late are calendar days, weekends included: from the due date 03/03/2026 to the day
    // of printing, 16/03/2026, is 13.
    EXPECT_THAT(page,
                HasSubstr("A-100 GROUND FLOOR PLAN B 02/03/2026 3 FC For Construction 03/03/2026 13 Days"));
    // Without a date received there is nothing to count from, so the row has no due date and 0
    // days, but it is still listed as not issued.
    EXPECT_THAT(page, HasSubstr("A-102 ROOF PLAN A 6 FI For Information 0 Days"));
    EXPECT_THAT(page,
                HasSubstr("S-203 RETAINING WALL 1 06/03/2026 10 FC For Construction 09/03/2026 10/03/2026 "
                          "1 Days"));
    EXPECT_THAT(page, HasSubstr("S-204 OLD SURVEY 1 01/03/2023 11 FC For Construction 02/03/2023 *** Days"));
    EXPECT_THAT(page, HasSubstr("4 revisions"));

    // Only the never issued: no due dates.
    session.memories.notIssued = true;
    // S-203 drops out because it was issued, though late. A-100 B, A-102 A and S-204 1 remain.
    ASSERT_EQ(reports::extractNotIssued(session, {}, silently), 3u);
    const std::string never =
        pages(reports::documentsNotIssuedJob(run({}, {{"JustCurrent", true}, {"NotIssued", true}})), "NEVER")
            .at(0);
    EXPECT_THAT(never, HasSubstr("Revisions never issued"));
    EXPECT_THAT(never, Not(HasSubstr("Days")));
    EXPECT_THAT(never, Not(HasSubstr("Due")));
}

TEST_F(DistributionScreens, TheExceptionScreenNeedsARecipientAndPrintsAnEmptyReport) {
    int registers = 0;
    // Stands in for the company register and counts its openings. It returns at once, so the
    // report screen is expected again straight after F7.
    screens.add(Screen::COMPANY, [&](Session&) { ++registers; });
    open("PRNEXCPT");
    EXPECT_EQ(driver.caption(), "Document Distribution Exception Report");
    EXPECT_EQ(driver.focused(), "Recip");
    EXPECT_FALSE(driver.isChecked("CurrentOnly"));
    // Set after the screen has opened, to show that leaving the Recip field does not write to the
    // task's originator.
    session.task.madeBy = "KEPT    ";
    driver.type("Recip", "QS");
    driver.key("Tab");
    EXPECT_EQ(session.task.madeBy, "KEPT    ");
    // F7 in the From originator opens the company register.
    driver.focus("MadeBy");
    driver.key("F7");
    EXPECT_EQ(registers, 1);
    driver.expectForm("PRNEXCPT");

    // An empty recipient is refused before any report is shown, and the focus goes back to the
    // field to be completed.
    driver.type("Recip", "");
    driver.press("PrintPrv");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_EQ(box.text, "Sorry - You must complete a Non-Recipient\n");
    EXPECT_EQ(driver.focused(), "Recip");
    EXPECT_EQ(driver.text("Message"), "");

    // Everything of STRUCT went to QS: the report is shown empty, with no box.
    driver.type("Recip", "QS");
    driver.type("MadeBy", "STRUCT");
    driver.key("Tab");
    EXPECT_EQ(preview(), "PRNEXCPT");
    driver.expectForm("PRNEXCPT");
}

TEST_F(DistributionScreens, WithoutTheCompanyRegisterItsMagnifierIsDisabled) {
    open("PRNEXCPT");
    EXPECT_FALSE(driver.isEnabled("GetOriginator"));
    driver.focus("MadeBy");
    // With no register to open, F7 must leave the screen as it is; the Esc after it still closes
    // the form and returns to the menu.
    driver.key("F7");
    driver.expectForm("PRNEXCPT");
    driver.key("Esc");
    driver.expectForm("REPT01");
}

TEST_F(DistributionScreens, TheExceptionPageNamesTheRecipientAndItsMissingRevisions) {
    reports::ReportFilters filters;
    // Given without a kind of match, the text may stand anywhere in the title, as the heading's
    // "Title contains" confirms.
    filters.drgTitle = {"PLAN"};
    ASSERT_EQ(reports::extractExceptions(session, {.filters = filters, .recipient = "CLIENT  "}, silently),
              4u);
    const std::string page =
        pages(reports::distributionExceptionsJob(run(filters, {{"CurrentOnly", false}}, "CLIENT  ")), "EXCPT")
            .at(0);
    EXPECT_THAT(page, HasSubstr("Documents Not Sent to CLIENT Harbour Estates"));
    EXPECT_THAT(page, HasSubstr("Title contains \"PLAN\" \xB7 Every revision"));
    EXPECT_THAT(page, HasSubstr("A-101 FIRST FLOOR PLAN P1 05/01/2026 4 PR Preliminary A"));
    EXPECT_THAT(page, HasSubstr("A 16/02/2026 5 FI For Information B Approved with Comments A"));
    EXPECT_THAT(page, HasSubstr("4 revisions not sent"));

    ASSERT_EQ(reports::extractExceptions(session, {.recipient = "QS      "}, silently), 2u);
    // QS lacks two revisions in the whole project but none of STRUCT's. An extraction of 0 still
    // gives a job with one page, which carries a sentence where the rows would be.
    reports::ReportFilters structOnly;
    structOnly.madeBy = structOnly.toMadeBy = "STRUCT";
    ASSERT_EQ(reports::extractExceptions(session, {.filters = structOnly, .recipient = "QS      "}, silently),
              0u);
    EXPECT_THAT(
        pages(reports::distributionExceptionsJob(run(structOnly, {{"CurrentOnly", true}}, "QS      ")),
              "NONE")
            .at(0),
        HasSubstr("Every revision within these filters has been sent to this recipient."));
}

TEST_F(DistributionScreens, TheTransmittalsScreenOpensOnTheLastMonthOfTheFirstCompany) {
    open("PRNTRANS");
    EXPECT_EQ(driver.caption(), "Transmittals Issued List");
    EXPECT_EQ(driver.focused(), "NameRef");
    EXPECT_EQ(driver.text("NameRef"), "ARCH");
    // The From date is 30 days before today, 16/03/2026, and not the same day of the month before,
    // which would be 16/02/2026.
    EXPECT_EQ(driver.text("IssuDate"), "14/02/2026");
    EXPECT_EQ(driver.text("ToIssuDate"), "16/03/2026");
    EXPECT_EQ(driver.text("DRGRESE"), "");

    // ARCH was sent nothing: the empty report is shown all the same.
    EXPECT_EQ(preview(), "PRNTRANS");
    EXPECT_EQ(session.task.issuDate, Date(2026, 2, 14));
    // Small letters are accepted; leaving the field turns the reference into capitals, padded to
    // eight characters, and stores it in the task's madeBy, not in its nameRef.
    driver.type("NameRef", "qs");
    driver.key("Tab");
    EXPECT_EQ(session.task.madeBy, "QS      ");
    // No Tab follows here: the preview itself has to take in the field that still has the focus.
    driver.type("DRGRESE", "fc");
    EXPECT_EQ(preview(), "PRNTRANS");
    EXPECT_EQ(session.task.drgRese, "FC");
    EXPECT_EQ(driver.text("Message"), "");

    driver.keyAhead("Esc");
    driver.press("PrintPrv");
    driver.expectForm("PRNTRANS");
    driver.press("Quit");
    driver.expectForm("REPT01");
}

TEST_F(DistributionScreens, TheTransmittalsGoStraightToThePrinterAndTheExceptionsThroughThePrintDialog) {
    open("PRNTRANS");
    driver.type("NameRef", "QS");
    // Clearing the From date lifts the lower limit. Of the five transmittals to QS, only those of
    // 17/02/2026 and 20/02/2026 would pass the default of 14/02/2026.
    driver.type("IssuDate", "");
    driver.press("PrintBtn");
    driver.choose("C:\\TRANS.PDF");
    driver.expectForm("PRNTRANS");
    EXPECT_THAT(test::pdfPages(files.hostPath("C:\\TRANS.PDF")).at(0), HasSubstr("5 transmittals in all"));
    driver.press("Quit");

    // The menu is still open behind the screen just quit, so the test changes its group by hand;
    // open() would open the menu anew.
    driver.press("General Document Reports");
    driver.press("PRNEXCPT");
    driver.type("Recip", "QS");
    driver.press("PrintBtn");
    driver.expectForm("PrintDialog");
    driver.key("Esc");
    driver.expectForm("PRNEXCPT");
}

TEST_F(DistributionScreens, TheTransmittalsPageGroupsThemByRecipient) {
    const reports::TransmittalsRun every{.from = Date(2026, 1, 1), .to = Date(2026, 2, 28)};
    ASSERT_EQ(reports::extractTransmittals(session, every, silently), 7u);
    // The job is told the count, 7, and prints it as the grand total. The groups below make it up:
    // two transmittals to CLIENT and five to QS.
    const std::string page = pages(reports::transmittalsJob(session, every, 7), "TRANS").at(0);
    EXPECT_THAT(page, HasSubstr("Transmittals Issued Report"));
    EXPECT_THAT(page, HasSubstr("Every recipient \xB7 Issued 01/01/2026 to 28/02/2026"));
    EXPECT_THAT(page, HasSubstr("CLIENT Harbour Estates"));
    EXPECT_THAT(page, HasSubstr("000001 06/01/2026 2 PR Preliminary 1"));
    EXPECT_THAT(page, HasSubstr("000004 17/02/2026 6 FI For Information 3"));
    EXPECT_THAT(page, HasSubstr("2 transmittals"));
    EXPECT_THAT(page, HasSubstr("5 transmittals"));
    EXPECT_THAT(page, HasSubstr("7 transmittals in all"));
}

} // namespace
} // namespace korlith
