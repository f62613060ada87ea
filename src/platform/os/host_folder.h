#pragma once

#include "platform/os/system_calls.h"

#include <string>
#include <vector>

namespace korlith::os {

/// The entries of a host folder, unsorted; none when it is missing. Any other failure is an Error.
std::vector<FolderEntry> hostEntries(SystemCalls& calls, const std::string& hostFolder, bool withDetails);
/// The names (UTF-8) in a host folder, as hostEntries().
std::vector<std::string> hostNames(SystemCalls& calls, const std::string& hostFolder);

} // namespace korlith::os
