#pragma once

#include <string>
#include <string_view>

namespace korlith::sheet {

/// The bytes of an OLE compound file that holds one stream.
std::string compoundFile(const char* streamName, std::string_view stream);

} // namespace korlith::sheet
