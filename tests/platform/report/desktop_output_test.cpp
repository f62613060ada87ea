/*
 * Drives the preview, the print dialog and the choice of a PDF file as a user would, and checks
 * which pages come out. The fixture joins a desktop to the scratch home and a driver to that
 * desktop. Calls that open a form run inside driver.start, after which the test presses buttons
 * and asks whether the call has finished. Output is read back from a PDF file or from a print
 * spooler, and is compared by the page footers.
 */
#include "platform/os/clock.h"
#include "platform/report/report_fixture.h"
#include "support/driver.h"
#include "support/print_spooler.h"

namespace korlith::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

class ReportOnDesktop : public FourPageReportTest {
protected:
    static std::vector<std::string> footersOf(const std::vector<std::string>& pages) {
        std::vector<std::string> footers;
        // The footer is taken from the first "Page" to the end of the text. A page without that
        // word makes substr throw, which fails the test.
        for (const std::string& page : pages)
            footers.push_back(page.substr(page.find("Page")));
        return footers;
    }
    std::vector<std::string> footersOf(const std::string& path) const {
        return footersOf(pdfPages(home.files.hostPath(path)));
    }
    std::vector<std::string> footersOf(const PrintedJob& job) const { return footersOf(job.pages); }

    // Members are built in the order they are declared. Toolkit comes first so that startToolkit
    // has run before the desktop and the driver exist, and the clock must precede the desktop that
    // is given it.
    struct Toolkit {
        Toolkit() { startToolkit(); }
    } toolkit;
    os::Clock clock;
    forms::Desktop desktop{home.files, clock};
    Driver driver{desktop};
};

TEST_F(ReportOnDesktop, ThePreviewTurnsPagesUntilItIsClosed) {
    driver.start([&] { report::preview(desktop, job); });
    driver.expectForm("Preview");
    driver.press("Next");
    EXPECT_EQ(driver.text("PageNumber"), "2");
    driver.press("Last");
    EXPECT_EQ(driver.text("PageNumber"), "4");
    EXPECT_EQ(driver.text("PageCount"), "of 4");
    EXPECT_FALSE(driver.isEnabled("Next"));
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
}

TEST_F(ReportOnDesktop, PrintingFromThePreviewGoesThroughThePrintDialog) {
    driver.start([&] { report::preview(desktop, job); });
    driver.press("Next");
    driver.press("Print");
    driver.printFromDialog();
    driver.expectForm("Preview");
    // No file name is chosen here: the dialog's output lands in a file named after the layout,
    // TRIAL.
    EXPECT_THAT(footersOf("C:\\TRIAL.pdf"),
                testing::ElementsAre("Page 1 of 4", "Page 2 of 4", "Page 3 of 4", "Page 4 of 4"));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(ReportOnDesktop, WithoutAPrinterPrintingAsksForAPdfFile) {
    // Starts as the opposite of the expected answer, so that a call that never returned a value
    // would be noticed.
    bool printed = false;
    driver.start([&] { printed = report::print(desktop, job); });
    driver.choose("C:\\OUT.PDF");
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(printed);
    EXPECT_EQ(footersOf("C:\\OUT.PDF").size(), 4u);
}

TEST_F(ReportOnDesktop, PrintingToAPdfFileCanBeCancelled) {
    bool printed = true;
    driver.start([&] { printed = report::print(desktop, job); });
    // Choosing an empty name stands for cancelling; print then returns false and writes no file.
    driver.choose("");
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(printed);
    EXPECT_FALSE(home.files.fileExists("C:\\TRIAL.pdf"));
}

TEST_F(ReportOnDesktop, APrinterThatIsNotInstalledFailsBeforeAnythingIsShown) {
    desktop.printer = "Nowhere Laser";
    // Called without driver.start, as the error has to come before a form opens that someone would
    // need to answer.
    EXPECT_THAT([&] { report::print(desktop, job); },
                ThrowsMessage<report::PrinterError>(StartsWith("Error accessing printer Nowhere Laser")));
}

TEST_F(ReportOnDesktop, APrintGoesToTheChosenPrinterElseTheDefaultOneAndOneThatHasGoneFails) {
    PrintSpooler spooler({"Office_Laser", "Plotter"});
    // No printer is named yet, so the job goes to Office_Laser, the default here.
    EXPECT_TRUE(report::print(desktop, job));
    desktop.printer = "Plotter";
    EXPECT_TRUE(report::print(desktop, job));
    const std::vector<PrintedJob> jobs = spooler.jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].queue, "Office_Laser");
    EXPECT_EQ(jobs[1].queue, "Plotter");
    for (const PrintedJob& printed : jobs)
        EXPECT_THAT(footersOf(printed),
                    testing::ElementsAre("Page 1 of 4", "Page 2 of 4", "Page 3 of 4", "Page 4 of 4"));

    spooler.remove("Plotter");
    EXPECT_THAT([&] { report::print(desktop, job); },
                ThrowsMessage<report::PrinterError>(StartsWith("Error accessing printer Plotter")));
    // Still two jobs: the print for the removed printer was not diverted to the default one.
    EXPECT_EQ(spooler.jobs(2).size(), 2u);
}

/// The dialog of the preview prints its copies of every page, of a range, or of the page shown.
TEST_F(ReportOnDesktop, ThePreviewPrintsTheCopiesAndPagesChosenInThePrintDialog) {
    PrintSpooler spooler;
    driver.start([&] { report::preview(desktop, job); });
    driver.press("Next");
    // Two steps from page 1 leave page 3 showing, which is what printCurrentPage prints later on.
    driver.press("Next");
    driver.press("Print");
    // Two copies of pages 2 to 3 come out collated, as 2, 3, 2, 3 and not 2, 2, 3, 3.
    driver.printFromDialog("printRange", {{"from", 2}, {"to", 3}, {"copies", 2}});
    driver.expectForm("Preview");
    driver.press("Print");
    driver.printFromDialog("printCurrentPage");
    driver.expectForm("Preview");
    driver.press("Print");
    // With nothing chosen the dialog prints the four pages, so neither the range nor the copies of
    // the first print carry over.
    driver.printFromDialog();
    driver.expectForm("Preview");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());

    const std::vector<PrintedJob> jobs = spooler.jobs(3);
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_THAT(footersOf(jobs[0]),
                testing::ElementsAre("Page 2 of 4", "Page 3 of 4", "Page 2 of 4", "Page 3 of 4"));
    EXPECT_THAT(footersOf(jobs[1]), testing::ElementsAre("Page 3 of 4"));
    EXPECT_EQ(footersOf(jobs[2]).size(), 4u);
}

TEST_F(ReportOnDesktop, AFaultOnALaterPageClosesThePreviewAndIsThrownFromIt) {
    // COPIES runs from 1 to 40, so the divisor COPIES - 40 is zero only in the last of these rows,
    // and the earlier ones print without a fault.
    addParts("B", 40);
    job = jobFor("detail\n  text \"{PART} {100 / (COPIES - 40)}\"\n");
    EXPECT_THAT([&] { driver.start([&] { report::preview(desktop, job); }); },
                ThrowsMessage<Refusal>(HasSubstr("Layout TRIAL, line 2:")));
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::test
