/*
 * Converts text and dates between the forms used for storing, searching, showing and naming files.
 * The memo functions share one table of pairs, so that what one writes the other can read.
 */
#include "database/text_helpers.h"

#include "platform/base/text.h"

#include <algorithm>

namespace korlith {

namespace {

struct Escape {
    std::string_view character;
    std::string_view mark;
};
// No mark contains a character that is itself replaced, so the order of the pairs does not matter
// when encoding.
constexpr Escape escapes[] = {{"\r", "%/C%"}, {"\n", "%/N%"}, {"'", "%/L%"}, {"\"", "%/Q%"}};

bool isUnsafeInFileName(char character) {
    // Where char is signed, an accented letter would be negative and pass for a control character
    // without this cast.
    const auto code = static_cast<unsigned char>(character);
    const bool isControl = code < ' ' || code == 0x7F;
    return isControl || std::string_view(" .,\\/|><:*?\"").find(character) != std::string_view::npos;
}

} // namespace

std::string encodeText(std::string_view text) {
    std::string encoded(text);
    for (const auto& [character, mark] : escapes)
        encoded = replaceAll(encoded, character, mark);
    return encoded;
}

std::string uncodeText(std::string_view text) {
    std::string decoded(text);
    for (const auto& [character, mark] : escapes)
        decoded = replaceAll(decoded, mark, character);
    // A second pass takes marks whose letter has become small, such as "%/n%".
    for (const auto& [character, mark] : escapes)
        decoded = replaceAll(decoded, lower(mark), character);
    return decoded;
}

bool worksOut(Match option, std::string_view target, std::string_view searched) {
    switch (option) {
    case Match::Starts: return upper(searched).starts_with(upper(target));
    // A stored field is padded with blanks, which would hide its ending. Blanks at the end of the
    // target still count.
    case Match::Ends: return upper(trimRight(searched)).ends_with(upper(target));
    default: return contains(upper(searched), upper(target));
    }
}

std::string dosFile(std::string_view text, char replacement) {
    std::string name(text);
    std::ranges::replace_if(name, isUnsafeInFileName, replacement);
    // "..." becomes "___" and so comes back as three blanks. An empty text stays empty.
    if (name.find_first_not_of(replacement) == std::string::npos)
        return std::string(name.size(), ' ');
    return name;
}

Date btod(std::string_view text) {
    constexpr std::string_view form = "dd/mm/yyyy";
    if (text.size() < form.size())
        return {};
    // The year is read from the end and the rest from the front: "05/03/2024" gives the key
    // "20240305".
    const std::string year(text.substr(text.size() - 4));
    return Date::fromKey(year + std::string(text.substr(3, 2)) + std::string(text.substr(0, 2)));
}

std::string zDate(Date date, DateOrder order) {
    return date.empty() ? "" : date.text(order);
}

std::string dtocb(Date date, DateOrder order) {
    // Relies on the year standing last: "05/03/2024" loses the "20" at offset 6 and becomes
    // "05/03/24".
    constexpr size_t centuryPlace = 6;
    return date.text(order).erase(centuryPlace, 2);
}

std::string accRej(std::string_view action) {
    if (action == "A")
        return "Accepted";
    if (action == "R")
        return "Rejected";
    return action == "I" ? "Existed Already" : "Not Processed";
}

} // namespace korlith
