#pragma once

#include <string>
#include <string_view>

namespace korlith::test {

/// The bytes of a PNG picture of that size: white letters on blue, as a logo.
std::string logoPicture(int width, int height, std::string_view letters);

} // namespace korlith::test
