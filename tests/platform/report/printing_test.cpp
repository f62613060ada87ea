/*
 * Prints the four-page job through Qt's printer, set to write a PDF, and reads the file back to
 * see which pages came out and where their text stands. The runs share one printer and one output
 * file, so each reading must follow its own run.
 */
#include "platform/report/qt/printer_output.h"
#include "platform/report/report_fixture.h"

#include <QPrinter>

namespace korlith::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

using ReportPrinting = FourPageReportTest;

TEST_F(ReportPrinting, APrinterThatIsNotInstalledIsAPrinterError) {
    const report::Printout printout(job);
    EXPECT_THAT([&] { report::openPrinter("Nowhere Laser", printout); },
                ThrowsMessage<report::PrinterError>(StartsWith("Error accessing printer Nowhere Laser")));
}

TEST_F(ReportPrinting, ThePrintDialogsFileGetsThePagesChosenTrueToSize) {
    report::Printout printout(job);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(home.files.hostPath(pdfPath)));

    // Prints one choice of pages and gives back the footer of each page in the file. The current
    // page counts only for CurrentPage, and the from and to numbers only for PageRange.
    const auto printed = [&](QPrinter::PrintRange range, int from, int to, int current) {
        printer.setPrintRange(range);
        printer.setFromTo(from, to);
        report::printOn(printer, home.files, printout, current);
        std::vector<std::string> footers;
        for (const std::string& page : pdfPages(home.files.hostPath(pdfPath)))
            footers.push_back(page.substr(page.find("Page")));
        return footers;
    };
    EXPECT_THAT(printed(QPrinter::AllPages, 0, 0, 3),
                ElementsAre("Page 1 of 4", "Page 2 of 4", "Page 3 of 4", "Page 4 of 4"));
    EXPECT_THAT(printed(QPrinter::PageRange, 2, 3, 1), ElementsAre("Page 2 of 4", "Page 3 of 4"));
    EXPECT_THAT(printed(QPrinter::CurrentPage, 0, 0, 4), ElementsAre("Page 4 of 4"));

    // The file still holds the last run, page 4 alone, whose first part is 1000 + 4 * 3 + 1. Its
    // place at the margins of 10 shows that the printer neither scaled nor shifted the page.
    const std::vector<PdfWord> words = pdfWords(home.files.hostPath(pdfPath));
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front().text, "A1013");
    EXPECT_NEAR(words.front().left, 10, 0.2);
    EXPECT_NEAR(words.front().top, 10, 0.5);

    printer.setOutputFileName(QString::fromStdString(home.files.hostPath("C:\\GONE\\REPORT.PDF")));
    EXPECT_THAT([&] { report::printOn(printer, home.files, printout); },
                ThrowsMessage<Refusal>(HasSubstr("GONE")));
    EXPECT_FALSE(home.files.fileExists("C:\\GONE\\REPORT.PDF"));
}

} // namespace
} // namespace korlith::test
