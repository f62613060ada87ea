#pragma once

#include "platform/os/file_system.h"

#include <string>
#include <string_view>
#include <vector>

namespace korlith::test {

/// A table file as python3-dbfread reads it: a line for each live row, the fields named in `fields`
/// (separated by commas) as Python prints them, joined by "|". A field that dbfread reads as no value shows
/// as "None".
std::vector<std::string> dbfreadRows(const os::FileSystem& files, std::string_view path,
                                     std::string_view fields);

} // namespace korlith::test
