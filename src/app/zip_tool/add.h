#pragma once

#include "platform/os/file_system.h"

#include <string>

namespace korlith::zip_tool {

/// Adds all that is in a folder to an archive, which is made when it is new, and answers the number of files.
/// Only the archive itself and a project's lock file are left out. A link is stored as what it leads to.
/// After an Error the archive is as it was, or still missing.
int addFolder(const os::FileSystem& files, const std::string& archive, const std::string& folder);

} // namespace korlith::zip_tool
