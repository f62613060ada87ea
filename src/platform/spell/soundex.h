#pragma once

#include <string>
#include <string_view>

namespace korlith::spell {

inline constexpr int soundexWidth = 4;

/// The Soundex code, which words that sound alike share: the first letter in upper case and three digits
/// for the consonants that follow. Only the letters A to Z count; a word with none has the code "0000".
std::string soundex(std::string_view word);

} // namespace korlith::spell
