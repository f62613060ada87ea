#pragma once

#include "platform/report/job.h"

#include <string>
#include <vector>

namespace korlith::test {

/// As report::writePdf(). Where KORLITH_PICTURES names a folder, the first PDF of each layout is also kept
/// there, named as its layout is, beside the pictures of the screens.
void writePdf(const os::FileSystem& files, const report::Job& job, std::string_view path);

/// The job printed, through writePdf(), to a PDF file at `path`: the text of each page as pdftotext reads it.
std::vector<std::string> printedPages(const os::FileSystem& files, const report::Job& job,
                                      std::string_view path);

} // namespace korlith::test
