/*
 * Shows a job on the screen, sends it straight to a printer, or lets the user choose in the print
 * dialog. Each entry point lays the job out as a Printout of its own, and the preview shares its
 * Printout with the print dialog opened from it, so pages counted for one serve the other.
 * Printing ends in printOn(), or in writePdfFile() when print() finds no printer installed.
 */
#include "platform/forms/desktop.h"
#include "platform/forms/qt/strings.h"
#include "platform/report/output.h"
#include "platform/report/qt/pdf_file.h"
#include "platform/report/qt/preview_dialog.h"
#include "platform/report/qt/printer_output.h"

#include <QPrintDialog>
#include <QPrinter>

// The report writer's screens. They are kept apart from output.cpp, which runs without a desktop.

namespace korlith::report {
namespace {

std::string pdfFileName(const Printout& printout) {
    return printout.design().name + ".pdf";
}

bool printToPdfFile(forms::Desktop& desktop, Printout& printout) {
    const std::optional<std::string> path =
        desktop.chooseNewFile("Print to File", pdfFileName(printout), "PDF files (*.pdf)");
    if (!path)
        return false;
    // writePdfFile() needs the pages counted beforehand; the count waits until a file is chosen,
    // so a cancelled choice costs nothing.
    printout.countAllPages();
    writePdfFile(desktop.files, printout, *path);
    return true;
}

/// The desktop's printer, else the default one; where there is none, the dialog offers a PDF file.
std::unique_ptr<QPrinter> printerToOffer(forms::Desktop& desktop, const Printout& printout) {
    std::unique_ptr<QPrinter> printer;
    // A name that is not installed makes openPrinter() throw. The empty name then asks for the
    // default printer, and a null result leads on to the PDF settings below.
    if (!attempt([&] { printer = openPrinter(desktop.printer, printout); }))
        printer = openPrinter("", printout);
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setFullPage(true);
        printer->setPageLayout(pageLayout(printout.design().paper));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(forms::toQt(desktop.files.hostPath(pdfFileName(printout))));
    }
    return printer;
}

bool printWithDialog(forms::Desktop& desktop, Printout& printout, int currentPage) {
    std::unique_ptr<QPrinter> printer = printerToOffer(desktop, printout);
    QPrintDialog dialog(printer.get(), desktop.topWindow());
    dialog.setObjectName("PrintDialog");
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    // From the preview the count may still be going on, so 9999 stands in as the upper limit. A
    // range that runs past the end does no harm, since paintPages() stops at the first page that
    // is not there.
    dialog.setMinMax(1, printout.count().isFinal ? printout.count().pages : 9999);
    if (desktop.runDialog(dialog) != QDialog::Accepted)
        return false;
    printOn(*printer, desktop.files, printout, currentPage);
    return true;
}

/// Leaves the preview open after a printer that failed, as after any other refusal.
void printFromPreview(forms::Desktop& desktop, Printout& printout, int page) {
    try {
        printWithDialog(desktop, printout, page);
    } catch (const Refusal& refusal) {
        desktop.tell(refusal.what(), refusal.title());
    } catch (const PrinterError& failure) {
        // With no handler the error goes on to PreviewDialog::guarded(), which closes the form,
        // and preview() then throws it to its own caller.
        if (!desktop.errorHandler)
            throw;
        desktop.errorHandler(failure);
    }
}

} // namespace

void preview(forms::Desktop& desktop, const Job& job) {
    Printout printout(job);
    PreviewDialog dialog(
        printout, [&](int page) { printFromPreview(desktop, printout, page); }, desktop.topWindow());
    desktop.runDialog(dialog);
    if (dialog.failure())
        std::rethrow_exception(dialog.failure());
}

bool print(forms::Desktop& desktop, const Job& job) {
    Printout printout(job);
    const std::unique_ptr<QPrinter> printer = openPrinter(desktop.printer, printout);
    if (!printer)
        return printToPdfFile(desktop, printout);
    printOn(*printer, desktop.files, printout);
    return true;
}

bool printWithDialog(forms::Desktop& desktop, const Job& job) {
    Printout printout(job);
    return printWithDialog(desktop, printout, 1);
}

} // namespace korlith::report
