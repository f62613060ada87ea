#pragma once

#include "platform/report/qt/painting.h"

#include <memory>

class QPrinter;

namespace korlith::report {

/// The installed printer of that name, or the default one for an empty name, set up for the printout's
/// paper. Nothing when no printer is installed at all; a name that no installed printer has is a
/// PrinterError.
std::unique_ptr<QPrinter> openPrinter(const std::string& name, const Printout& printout);

/// Prints the pages that the printer's settings choose (all, a range, or `currentPage`) in as many copies
/// as they ask for, once the pages are counted. Settings that name a PDF file, as "Print to File" in the
/// print dialog does, have it written through `files`, whole or not at all. A printer that fails is a
/// PrinterError; a PDF file that cannot be written is a Refusal that says why.
void printOn(QPrinter& printer, const os::FileSystem& files, Printout& printout, int currentPage = 1);

} // namespace korlith::report
