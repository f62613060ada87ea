#include "platform/os/clock.h"
#include "platform/report/report_fixture.h"
#include "support/driver.h"

#include <QDialog>
#include <QPrinterInfo>

namespace korlith::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

class ReportOnDesktop : public FourPageReportTest {
protected:
    std::vector<std::string> footersOf(const std::string& path) const {
        std::vector<std::string> footers;
        for (const std::string& page : pdfPages(home.files.hostPath(path)))
            footers.push_back(page.substr(page.find("Page")));
        return footers;
    }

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
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "Only a machine without printers offers the PDF file alone";
    driver.start([&] { report::preview(desktop, job); });
    driver.press("Next");
    driver.press("Print");
    driver.expectForm("PrintDialog");
    QWidget* dialog = &driver.frontWindow();
    driver.perform([dialog] { static_cast<QDialog*>(dialog)->accept(); });
    driver.expectForm("Preview");
    EXPECT_THAT(footersOf("C:\\TRIAL.pdf"),
                testing::ElementsAre("Page 1 of 4", "Page 2 of 4", "Page 3 of 4", "Page 4 of 4"));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(ReportOnDesktop, WithoutAPrinterPrintingAsksForAPdfFile) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "Only a machine without printers asks for a file";
    bool printed = false;
    driver.start([&] { printed = report::print(desktop, job); });
    driver.choose("C:\\OUT.PDF");
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(printed);
    EXPECT_EQ(footersOf("C:\\OUT.PDF").size(), 4u);
}

TEST_F(ReportOnDesktop, PrintingToAPdfFileCanBeCancelled) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "Only a machine without printers asks for a file";
    bool printed = true;
    driver.start([&] { printed = report::print(desktop, job); });
    driver.choose("");
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(printed);
    EXPECT_FALSE(home.files.fileExists("C:\\TRIAL.pdf"));
}

TEST_F(ReportOnDesktop, APrinterThatIsNotInstalledFailsBeforeAnythingIsShown) {
    desktop.printer = "Nowhere Laser";
    EXPECT_THAT([&] { report::print(desktop, job); },
                ThrowsMessage<report::PrinterError>(StartsWith("Error accessing printer Nowhere Laser")));
}

TEST_F(ReportOnDesktop, AFaultOnALaterPageClosesThePreviewAndIsThrownFromIt) {
    addParts("B", 40);
    job = jobFor("detail\n  text \"{PART} {100 / (COPIES - 40)}\"\n");
    EXPECT_THAT([&] { driver.start([&] { report::preview(desktop, job); }); },
                ThrowsMessage<Refusal>(HasSubstr("Layout TRIAL, line 2:")));
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::test
