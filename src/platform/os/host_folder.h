#pragma once

#include <string>
#include <vector>

namespace korlith::os {

/// The names (UTF-8) in a host folder, unsorted; none when it is missing. Any other failure is an Error.
std::vector<std::string> hostNames(const std::string& hostFolder);

} // namespace korlith::os
