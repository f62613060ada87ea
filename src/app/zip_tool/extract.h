#pragma once

#include "platform/os/file_system.h"

#include <string>

namespace korlith::zip_tool {

/// Extracts an archive with its folders, and answers the number of files. Nothing is written when any entry
/// is a link or would land outside `folder`. Each file arrives whole or not at all, and the first that is
/// damaged ends the run with an Error.
int extractArchive(const os::FileSystem& files, const std::string& archive, const std::string& folder);

} // namespace korlith::zip_tool
