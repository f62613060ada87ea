/*
 * Cuts a line into symbols, keywords, names and numbers, and turns a mismatch into a fault with
 * the place of that line. What is still unread is in rest_, which is shortened from the front as
 * things are taken. Methods that test drop leading blanks but take nothing else, those that take
 * answer false when there is no match, and those that must find something throw.
 */
#include "platform/report/format/scanner.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <algorithm>
#include <charconv>

namespace korlith::report {
namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

bool isLetter(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// A dot belongs to a name but a hyphen does not, so "A-B" is a subtraction.
bool isPartOfName(char character) {
    return isLetter(character) || isDigit(character) || character == '_' || character == '.';
}

} // namespace

// Always throws, so callers need no way out after it.
void Place::fault(const std::string& what) const {
    const std::string within = fragment.empty() ? "" : " of " + fragment;
    throw Refusal("Layout " + layout + ", line " + std::to_string(line) + within + ":" + CRLF + what,
                  "Unable to print report");
}

// Does not return, which number() relies on: it has no value to give after this call.
void Scanner::expected(const std::string& what) {
    place_.fault("Expected " + what + (atEnd() ? " at the end of the line" : " at: " + std::string(rest_)));
}

bool Scanner::atEnd() {
    skipBlanks();
    return rest_.empty();
}

// A symbol matches as a prefix, so "<" is also found before "<=". A keyword must match a whole
// name: "page" is not found in "pages".
bool Scanner::at(std::string_view symbol) {
    skipBlanks();
    return rest_.starts_with(symbol);
}

bool Scanner::atKeyword(std::string_view keyword) {
    // Must come before rest_ is cut, because nameLength() drops the leading blanks.
    const size_t length = nameLength();
    return equalsIgnoringCase(rest_.substr(0, length), keyword);
}

bool Scanner::atName() {
    return !atEnd() && isLetter(rest_.front());
}

bool Scanner::atNumber() {
    return !atEnd() && isDigit(rest_.front());
}

bool Scanner::take(std::string_view symbol) {
    if (!at(symbol))
        return false;
    rest_.remove_prefix(symbol.size());
    return true;
}

bool Scanner::takeKeyword(std::string_view keyword) {
    if (!atKeyword(keyword))
        return false;
    rest_.remove_prefix(keyword.size());
    return true;
}

void Scanner::expect(std::string_view symbol) {
    if (!take(symbol))
        expected(std::string(symbol));
}

void Scanner::expectEnd() {
    if (!atEnd())
        expected("the end of the line");
}

std::string Scanner::name() {
    if (!atName())
        expected("a name");
    const std::string name = upper(rest_.substr(0, nameLength()));
    rest_.remove_prefix(name.size());
    return name;
}

std::string Scanner::word() {
    if (atEnd())
        expected("a word");
    // Ends at a space and not at the end of a name, which keeps "group-header" in one piece.
    const std::string word = lower(rest_.substr(0, rest_.find(' ')));
    rest_.remove_prefix(word.size());
    return word;
}

// Both bounds are allowed. The text must start with a digit, so "-5" and ".5" are refused. Nothing
// is taken on failure, so the message can show the text that was found.
double Scanner::number(int least, int most) {
    if (atNumber()) {
        double value = 0;
        const auto [end, failure] =
            std::from_chars(rest_.data(), rest_.data() + rest_.size(), value, std::chars_format::fixed);
        if (failure == std::errc() && value >= least && value <= most) {
            rest_.remove_prefix(end - rest_.data());
            return value;
        }
    }
    expected("a number from " + std::to_string(least) + " to " + std::to_string(most));
}

int Scanner::wholeNumber(int least, int most) {
    const double value = number(least, most);
    // "2.0" passes and "2.5" is a fault. The cast cannot overflow, as the value lies between two
    // ints.
    if (value != static_cast<int>(value))
        place_.fault("Expected a whole number");
    return static_cast<int>(value);
}

// Does not skip blanks, because they are part of a quoted text.
char Scanner::character() {
    if (rest_.empty())
        expected("a closing quote");
    const char next = rest_.front();
    rest_.remove_prefix(1);
    return next;
}

void Scanner::skipBlanks() {
    // A space is the one blank known here; a tab stays in the text.
    while (rest_.starts_with(' '))
        rest_.remove_prefix(1);
}

size_t Scanner::nameLength() {
    skipBlanks();
    return std::ranges::find_if_not(rest_, isPartOfName) - rest_.begin();
}

} // namespace korlith::report
