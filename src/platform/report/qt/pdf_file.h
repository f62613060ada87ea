#pragma once

#include "platform/report/qt/painting.h"

namespace korlith::report {

/// Replaces the file with a complete new one, or leaves it as it was. The pages must have been counted.
void writePdfFile(const os::FileSystem& files, Printout& printout, std::string_view path,
                  PageRange range = {});

} // namespace korlith::report
