/*
 * Lays out a job, counts all its pages, and then writes them as a PDF file.
 */
#include "platform/report/output.h"

#include "platform/report/qt/pdf_file.h"

namespace korlith::report {

void writePdf(const os::FileSystem& files, const Job& job, std::string_view path) {
    Printout printout(job);
    printout.countAllPages();
    writePdfFile(files, printout, path);
}

} // namespace korlith::report
