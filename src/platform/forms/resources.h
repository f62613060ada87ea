#pragma once

#include <string>
#include <string_view>

namespace korlith::forms {

/// The bytes of a file built into the program, by its path there, as "/support/VELZIP.EXE". An Error when
/// the program holds no such file.
std::string resourceBytes(std::string_view path);

} // namespace korlith::forms
