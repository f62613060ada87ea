/*
 * Handles text as Windows-1252, one byte to a character, so that trimming, padding and splitting
 * can count bytes. Case mapping works directly on byte codes, while conversion goes through one
 * table for 0x80 to 0x9F, read by index in toUnicode and searched in fromUnicode. The UTF-8
 * functions convert one character at a time through those two. Nothing here keeps state between
 * calls.
 */
#include "platform/base/text.h"

#include <algorithm>
#include <charconv>

namespace korlith {
namespace {

/// Bytes 0x80 to 0x9F, the only ones that differ from Unicode. The five unassigned ones stand for themselves.
constexpr std::u16string_view highCharacters =
    u"\u20AC\x81\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x8D\u017D\x8F"
    u"\x90\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x9D\u017E\u0178";

char upperOf(char letter) {
    const auto code = static_cast<unsigned char>(letter);
    // Accented capitals lie 0x20 below their small letters, but 0xF7 is the division sign and must
    // stay. 0xDF, the sharp s, has no capital in the code page and falls outside the range.
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7))
        return static_cast<char>(code - 0x20);
    // These three letters have their capitals 0x10 lower, so 0x9A becomes 0x8A. 0xFF fits neither
    // distance and is paired with 0x9F on its own.
    if (code == 0x9A || code == 0x9C || code == 0x9E)
        return static_cast<char>(code - 0x10);
    return code == 0xFF ? '\x9F' : letter;
}

char lowerOf(char letter) {
    const auto code = static_cast<unsigned char>(letter);
    // Mirrors upperOf; the exception here is 0xD7, the multiplication sign.
    if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7))
        return static_cast<char>(code + 0x20);
    if (code == 0x8A || code == 0x8C || code == 0x8E)
        return static_cast<char>(code + 0x10);
    return code == 0x9F ? '\xFF' : letter;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    // For a text of blanks only, the search gives npos, and substr would throw on that; the
    // minimum turns it into the end of the text.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

} // namespace

std::string trim(std::string_view text) {
    return trimRight(withoutLeadingBlanks(text));
}

std::string trimRight(std::string_view text) {
    // When no other character is found, npos + 1 wraps to 0 and the result is empty.
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string padRight(std::string_view text, size_t width, char fill) {
    std::string padded(width, fill);
    // copy takes at most `width` characters, which is what cuts a longer text; a shorter one
    // leaves the fill standing behind it.
    text.copy(padded.data(), width);
    return padded;
}

std::string padLeft(std::string_view text, size_t width, char fill) {
    // The minimum keeps the unsigned subtraction from wrapping when the text is wider than
    // `width`.
    return std::string(width - std::min(width, text.size()), fill).append(text);
}

std::string padLeft(int64_t number, size_t width, char fill) {
    return padLeft(std::to_string(number), width, fill);
}

std::string upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), upperOf);
    return result;
}

std::string lower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), lowerOf);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Maps both sides to capitals as it compares, without building new strings; texts of different
    // lengths are unequal.
    return std::ranges::equal(a, b, {}, upperOf, upperOf);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at every position without advancing, so the text is then
    // returned unchanged. Replaced text is not searched again: "aaa" with "aa" to "b" gives "ba".
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    // Empty parts are kept, so "a//b" gives "a", "" and "b", and an empty text gives one empty
    // part. Date::fromText depends on this when it counts parts.
    for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
        parts.emplace_back(text.substr(0, at));
    parts.emplace_back(text);
    return parts;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // find_first_of looks for either character of CRLF, not the pair, so a lone CR or LF also
        // ends a line.
        const size_t end = std::min(text.find_first_of(CRLF), text.size());
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
        // A CR LF pair is taken off as one line end, so it does not leave an empty line behind;
        // "a\r\n\r\nb" gives "a", "" and "b". After a last line without an end, nothing is left to
        // remove.
        text.remove_prefix(text.starts_with(CRLF) ? 2 : std::min<size_t>(1, text.size()));
    }
    return lines;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string result;
    // The first part is recognised by its address, not its value, so a later equal part still gets
    // its separator.
    for (const std::string& part : parts)
        result.append(&part == parts.data() ? "" : separator).append(part);
    return result;
}

std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const auto code = static_cast<unsigned char>(text[at]);
        // Skips the CR of a pair; the LF on the next turn then gives the single blank.
        if (text.substr(at).starts_with(CRLF))
            continue;
        line += code < ' ' || code == 0x7F ? ' ' : text[at];
    }
    return line;
}

int64_t leadingNumber(std::string_view text) {
    text = withoutLeadingBlanks(text);
    // from_chars accepts a minus sign but no plus, so the plus is removed first. If it finds no
    // number, or one too large for 64 bits, `number` keeps its 0.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

char16_t toUnicode(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0x80 && code < 0xA0 ? highCharacters[code - 0x80] : code;
}

std::optional<char> fromUnicode(char32_t character) {
    // Outside 0x80 to 0x9F, byte and character have the same value. Within that range only the
    // table decides: U+0081 is found there, U+0080 is not.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    const auto found = std::ranges::find(highCharacters, character);
    if (found == highCharacters.end())
        return std::nullopt;
    // The position in the table gives the byte: U+2122 is at index 25, so it becomes 0x99.
    return static_cast<char>(0x80 + (found - highCharacters.begin()));
}

std::string toUtf8(std::string_view text) {
    std::string utf8;
    for (const char byte : text) {
        const char16_t character = toUnicode(byte);
        if (character < 0x80) {
            utf8 += byte;
            continue;
        }
        // No character of the code page needs more than three bytes. 0xE9 becomes C3 A9, and 0x80,
        // the euro sign U+20AC, becomes E2 82 AC.
        if (character < 0x800) {
            utf8 += static_cast<char>(0xC0 | character >> 6);
        } else {
            utf8 += static_cast<char>(0xE0 | character >> 12);
            utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    }
    return utf8;
}

std::optional<std::string> fromUtf8(std::string_view utf8) {
    std::string text;
    for (size_t at = 0; at < utf8.size();) {
        char32_t character = static_cast<unsigned char>(utf8[at++]);
        if (character >= 0x80) {
            // Below 0xC2 are stray continuation bytes and overlong leads. Leads from 0xF0 start
            // characters beyond U+FFFF, which the code page does not hold.
            if (character < 0xC2 || character >= 0xF0)
                return std::nullopt;
            int following = character < 0xE0 ? 1 : 2;
            const char32_t least = following == 1 ? 0x80 : 0x800;
            // The mask leaves the lead's payload, five bits for one following byte and four for
            // two. E2 82 AC goes from 2 to 0x82 to 0x20AC.
            for (character &= 0x3F >> following; following > 0; --following) {
                if (at == utf8.size() || (utf8[at] & 0xC0) != 0x80)
                    return std::nullopt;
                character = character << 6 | (utf8[at++] & 0x3F);
            }
            // Refuses a character written in more bytes than it needs, such as E0 80 80.
            if (character < least)
                return std::nullopt;
        }
        const std::optional<char> byte = fromUnicode(character);
        if (!byte)
            return std::nullopt;
        text += *byte;
    }
    return text;
}

bool isUtf8(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at++]);
        if (lead < 0x80)
            continue;
        if (lead < 0xC2 || lead > 0xF4)
            return false;
        // Unlike fromUtf8, four-byte characters count as valid here, because only the form is
        // judged.
        const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The second byte's range rules out overlong forms, surrogates and characters beyond U+10FFFF.
        const unsigned char least = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char most = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        for (int next = 0; next < following; ++next, ++at) {
            if (at == bytes.size())
                return false;
            const auto byte = static_cast<unsigned char>(bytes[at]);
            // The narrowed range applies to the second byte alone: ED A0 80, a surrogate, fails on
            // A0 > 9F, while later bytes may be anything from 80 to BF.
            if (byte < (next == 0 ? least : 0x80) || byte > (next == 0 ? most : 0xBF))
                return false;
        }
    }
    return true;
}

} // namespace korlith
