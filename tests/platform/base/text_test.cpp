/*
 * Checks the text helpers: conversion between the one-byte code page and UTF-8, upper and lower
 * case, and padding, splitting and joining. For the code page, Python prints its own table of all
 * 256 bytes, and the helpers are compared with it byte by byte, so the expected values do not come
 * from the code under test. Text that cannot be converted must give no value at all, not a partial
 * result.
 */
#include "platform/base/text.h"
#include "support/child_process.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

using testing::ElementsAre;

/// For each of the 256 bytes, as Python's own code page has it: the hex of its UTF-8 ("-" for the five
/// bytes that the code page leaves unassigned), then the bytes of its upper and of its lower case,
/// a letter whose other case the code page lacks keeping its own.
constexpr char pythonCodePage[] = R"(
def case(byte, change):
    try:
        other = change(bytes([byte]).decode("cp1252")).encode("cp1252")
        return other.hex() if len(other) == 1 else bytes([byte]).hex()
    except UnicodeError:
        return bytes([byte]).hex()
def utf8(byte):
    try:
        return bytes([byte]).decode("cp1252").encode("utf-8").hex()
    except UnicodeError:
        return "-"
print(" ".join(utf8(byte) for byte in range(256)))
print(" ".join(case(byte, str.upper) for byte in range(256)))
print(" ".join(case(byte, str.lower) for byte in range(256)))
)";

// The casts matter: a char from 0x80 up may be negative, and shifting it would give an index
// before the table. The byte 0xE9 gives 14 and 9, so "e9".
std::string hexOf(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        hex += digits[static_cast<unsigned char>(byte) >> 4];
        hex += digits[static_cast<unsigned char>(byte) & 15];
    }
    return hex;
}

TEST(CodePage, agreesWithAnIndependentTableOnEveryByte) {
    const std::vector<std::string> lines = splitLines(test::runPython(pythonCodePage));
    // Stops here if Python did not print its three lines, since they are indexed next.
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> utf8 = split(lines[0], ' '), uppers = split(lines[1], ' '),
                                   lowers = split(lines[2], ' ');
    for (int code = 0; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        // An unassigned byte has no UTF-8 to compare, but its case is still checked below: it must
        // stay as it is.
        if (utf8[code] != "-") {
            EXPECT_EQ(hexOf(toUtf8(byte)), utf8[code]) << code;
            EXPECT_EQ(fromUtf8(toUtf8(byte)), byte) << code;
        }
        EXPECT_EQ(hexOf(upper(byte)), uppers[code]) << code;
        EXPECT_EQ(hexOf(lower(byte)), lowers[code]) << code;
    }
    // The sharp s, 0xDF, keeps its byte because its upper case is two letters, while 0xFF moves to
    // 0x9F, far from the other accented capitals.
    EXPECT_EQ(upper("caf\xE9 \x9C \xFF \xDF"), "CAF\xC9 \x8C \x9F \xDF");
    EXPECT_EQ(lower("\xC9T\xC9 \x8A"), "\xE9t\xE9 \x9A");
    EXPECT_TRUE(equalsIgnoringCase("Caf\xE9", "CAF\xC9"));
    EXPECT_FALSE(equalsIgnoringCase("Cafe", "CAF\xC9"));
}

TEST(CodePage, refusesCharactersThatItLacksAndTextThatIsNoUtf8) {
    // The expected text is split after \x80 because a hex escape takes in every hex digit that
    // follows, and would swallow the 5.
    EXPECT_EQ(fromUtf8("Caf\u00E9 \u20AC5 \u0152uvre \u201Cquoted\u201D"), "Caf\xE9 \x80"
                                                                           "5 \x8Cuvre \x93quoted\x94");
    // The first three are proper characters outside the code page. The rest are broken UTF-8: an
    // overlong form, a sequence cut short, a lone continuation byte, a surrogate and a byte that
    // UTF-8 does not use.
    for (const std::string_view refused :
         {"\u4E2D", "\u0100", "\U0001F600", "\xC0\x80", "\xE2\x82", "\x80", "\xED\xA0\x80", "ok\xFF"}) {
        EXPECT_EQ(fromUtf8(refused), std::nullopt) << hexOf(refused);
    }
    // Well-formed, though the code page lacks them; and not UTF-8 at all.
    for (const std::string_view wellFormed : {"", "plain", "\u4E2D", "\U0001F600", "\U0010FFFF", "Caf\u00E9"})
        EXPECT_TRUE(isUtf8(wellFormed)) << hexOf(wellFormed);
    // The bytes F4 90 80 80 would stand for a character just past U+10FFFF, the last one allowed,
    // and a lone E9 is code page text that was never converted.
    for (const std::string_view malformed : {"\xC0\x80", "\xE0\x80\x80", "\xE2\x82", "\x80", "\xED\xA0\x80",
                                             "ok\xFF", "\xF4\x90\x80\x80", "Caf\xE9"})
        EXPECT_FALSE(isUtf8(malformed)) << hexOf(malformed);
    EXPECT_EQ(fromUnicode(U'\u2122'), '\x99');
    EXPECT_EQ(fromUnicode(U'\u0178'), '\x9F');
    EXPECT_EQ(fromUnicode(U'\u0101'), std::nullopt);
}

TEST(Texts, arePaddedSplitAndNumbered) {
    EXPECT_EQ(padRight("ABC", 5), "ABC  ");
    // Padding on the right also cuts to the width, but padding on the left lets a longer text
    // through whole, so no digits are lost.
    EXPECT_EQ(padRight("ABCDEF", 4), "ABCD");
    EXPECT_EQ(padLeft("12345", 3), "12345");
    EXPECT_EQ(padLeft(42, 5, '0'), "00042");
    EXPECT_EQ(trim("  A B  "), "A B");
    EXPECT_EQ(trimRight("  A  "), "  A");
    EXPECT_TRUE(isBlank(" \t\r\n"));
    // A carriage return with its line feed is one line end, and either alone is one too. The last
    // line end adds no empty line, whereas split gives an empty part after a final separator.
    EXPECT_THAT(splitLines("one\r\ntwo\nthree\rfour\r\n"), ElementsAre("one", "two", "three", "four"));
    EXPECT_THAT(splitLines("\r\n\r\nlast"), ElementsAre("", "", "last"));
    EXPECT_THAT(split("a\\\\b\\", '\\'), ElementsAre("a", "", "b", ""));
    EXPECT_EQ(join({"a", "", "b"}, ", "), "a, , b");
    // What was put in is not searched again, or doubling the dots would never end.
    EXPECT_EQ(replaceAll("a.b.c", ".", ".."), "a..b..c");
    // Blanks and a sign may come before the digits; a text that does not begin with a number gives
    // 0.
    EXPECT_EQ(leadingNumber("  +12 rows"), 12);
    EXPECT_EQ(leadingNumber("-7"), -7);
    EXPECT_EQ(leadingNumber("rows 12"), 0);
}

} // namespace
} // namespace korlith
