#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every std::string in Korlith holds Windows-1252 bytes unless its name or comment says "host" or "UTF-8".

namespace korlith {

/// The line break of every text file and stored text.
inline constexpr char CRLF[] = "\r\n";

/// Without blanks at either end.
std::string trim(std::string_view text);
/// Without trailing blanks.
std::string trimRight(std::string_view text);
/// Empty, or nothing but blanks, tabs and line breaks.
bool isBlank(std::string_view text);

/// Left-aligned in exactly `width` characters; a longer text is cut.
std::string padRight(std::string_view text, size_t width, char fill = ' ');
/// Right-aligned in at least `width` characters; never cut, so that no number loses a digit.
std::string padLeft(std::string_view text, size_t width, char fill = ' ');
std::string padLeft(int64_t number, size_t width, char fill = ' ');

/// Letter case by the rules of the code page, accented letters included.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

bool contains(std::string_view text, std::string_view part);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::vector<std::string> split(std::string_view text, char separator);
/// The lines of a text, whether they end in CR LF, LF or CR. A final line end starts no further line.
std::vector<std::string> splitLines(std::string_view text);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
/// The text on one line: each line break (CR LF, CR or LF) becomes one blank, and so does each other
/// control character.
std::string oneLine(std::string_view text);

/// The whole number that the text begins with, after any blanks; 0 when it begins with none.
int64_t leadingNumber(std::string_view text);

std::string toUtf8(std::string_view text);
/// Nothing when the text holds a character that the code page lacks.
std::optional<std::string> fromUtf8(std::string_view utf8);
/// Whether the bytes are well-formed UTF-8, whatever characters they hold.
bool isUtf8(std::string_view bytes);
/// The Unicode character of a byte, and the other way round.
char16_t toUnicode(char byte);
std::optional<char> fromUnicode(char32_t character);

} // namespace korlith
