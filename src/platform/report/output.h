#pragma once

#include "platform/base/error.h"
#include "platform/report/job.h"

// A layout that names what its job lacks is a Refusal from each of these, before anything is printed.

namespace korlith::forms {
class Desktop;
}

namespace korlith::report {

/// The printer could not be reached, or gave up.
class PrinterError : public Error {
public:
    explicit PrinterError(const std::string& printer,
                          std::source_location where = std::source_location::current())
        : Error("Error accessing printer " + printer, 0, where) {}
};

/// Shows the pages in the form "Preview" and returns when the user has closed it. A fault that a later page
/// meets closes the form and is thrown from here. A printer that fails when Print is pressed goes to the
/// desktop's error handler, and the form stays open.
void preview(forms::Desktop& desktop, const Job& job);

/// Prints on the desktop's current printer, else on the default one. Where there is no printer at all, the
/// user is asked for a PDF file instead. False when the user cancelled.
bool print(forms::Desktop& desktop, const Job& job);
/// As print(), after the print dialog "PrintDialog", which offers the installed printers, else a PDF file.
bool printWithDialog(forms::Desktop& desktop, const Job& job);

/// Replaces the file with a complete new one, or leaves it as it was.
void writePdf(const os::FileSystem& files, const Job& job, std::string_view path);

} // namespace korlith::report
