/*
 * Prints report jobs to PDF files, optionally keeps a copy by layout name, and reads the pages
 * back as text.
 */
#include "support/layout_pdf.h"

#include "platform/report/output.h"
#include "support/pdf_reader.h"

#include <filesystem>

namespace korlith::test {

void writePdf(const os::FileSystem& files, const report::Job& job, std::string_view path) {
    report::writePdf(files, job, path);
    const char* pictures = std::getenv("KORLITH_PICTURES");
    // An empty variable counts as unset.
    if (!pictures || !*pictures)
        return;
    const std::filesystem::path kept = std::filesystem::path(pictures) / (job.layout.name() + ".pdf");
    std::filesystem::create_directories(kept.parent_path());
    // A copy already there stays, even one from an earlier run.
    std::filesystem::copy_file(files.hostPath(path), kept, std::filesystem::copy_options::skip_existing);
}

std::vector<std::string> printedPages(const os::FileSystem& files, const report::Job& job,
                                      std::string_view path) {
    // Qualified because the report::Job argument would also bring report::writePdf() into the
    // lookup.
    test::writePdf(files, job, path);
    return pdfPages(files.hostPath(path));
}

} // namespace korlith::test
