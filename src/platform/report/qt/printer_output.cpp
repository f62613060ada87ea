/*
 * Finds a printer, sets it up for the printout's paper, and sends the chosen pages either to it or
 * to a PDF file. printOn() counts the pages first, as writePdfFile() requires, and reads the range
 * and copies from the printer's settings, so any dialog has to be finished before the call.
 */
#include "platform/report/qt/printer_output.h"

#include "platform/forms/qt/strings.h"
#include "platform/report/output.h"
#include "platform/report/qt/pdf_file.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace korlith::report {
namespace {

PageRange chosenPages(const QPrinter& printer, int currentPage) {
    switch (printer.printRange()) {
    // Qt gives 0 for a limit that is not set: a first page of 0 becomes 1, and a last page of 0
    // already means the end of the report.
    case QPrinter::PageRange: return {std::max(printer.fromPage(), 1), printer.toPage()};
    case QPrinter::CurrentPage: return {currentPage, currentPage};
    default: return {};
    }
}

} // namespace

std::unique_ptr<QPrinter> openPrinter(const std::string& name, const Printout& printout) {
    QPrinterInfo chosen =
        name.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(forms::toQt(name));
    if (chosen.isNull() && !name.empty())
        throw PrinterError(name);
    if (chosen.isNull()) {
        const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
        if (installed.isEmpty())
            return nullptr;
        // Reached only for an empty name: printers are installed but none is the default, so the
        // first in the list serves.
        chosen = installed.front();
    }
    auto printer = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
    // Puts the painter's origin at the corner of the paper instead of the printable area, as
    // paintPage() expects.
    printer->setFullPage(true);
    printer->setPageLayout(pageLayout(printout.design().paper));
    printer->setDocName(forms::toQt(printout.design().name));
    return printer;
}

void printOn(QPrinter& printer, const os::FileSystem& files, Printout& printout, int currentPage) {
    printout.countAllPages();
    const PageRange range = chosenPages(printer, currentPage);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const std::string path = files.fromHostPath(forms::fromQt(printer.outputFileName()));
        try {
            writePdfFile(files, printout, path, range);
        } catch (const Refusal&) {
            throw;
        } catch (const Error& failure) {
            throw Refusal(failure.what(), "Problem");
        }
        return;
    }
    // A printer that makes copies itself gets the pages once. For others the whole range is
    // painted again for each copy, so two copies of three pages come out as 1, 2, 3, 1, 2, 3.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    if (!paintPages(printer, printout, range, copies))
        throw PrinterError(forms::fromQt(printer.printerName()));
}

} // namespace korlith::report
