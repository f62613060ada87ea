/*
 * Reads the attributes on a layout's lines into Looks, which are lists of small functions that
 * each change a Style, and applies them to an inherited style. Words and numbers are checked while
 * the line is read, so a mistake is a fault of that line and not of a later drawing. Changes run
 * in the order written, and the last one wins. Named colours and styles are copied when read: they
 * must be defined before their use, and later definitions do not alter a Look that was read
 * earlier.
 */
#include "platform/report/format/style.h"

#include "platform/base/text.h"

#include <charconv>

namespace korlith::report {
namespace {

// Counts the changes after named styles are expanded. Without a limit, a style that names another
// twice could double with every definition.
constexpr size_t mostAttributes = 100;

// Attributes that take no argument. "plain" clears bold and italic but keeps the size.
constexpr std::pair<std::string_view, void (*)(Style&)> plainAttributes[] = {
    {"bold", [](Style& style) { style.font.bold = true; }},
    {"italic", [](Style& style) { style.font.italic = true; }},
    {"plain", [](Style& style) { style.font = {style.font.points}; }},
    {"left", [](Style& style) { style.across = Alignment::Start; }},
    {"centre", [](Style& style) { style.across = Alignment::Middle; }},
    {"right", [](Style& style) { style.across = Alignment::End; }},
    {"top", [](Style& style) { style.down = Alignment::Start; }},
    {"middle", [](Style& style) { style.down = Alignment::Middle; }},
    {"bottom", [](Style& style) { style.down = Alignment::End; }},
    {"wrap", [](Style& style) { style.fit = Fit::Wrap; }},
    {"shrink", [](Style& style) { style.fit = Fit::Shrink; }},
    {"elide", [](Style& style) { style.fit = Fit::Elide; }},
    {"rotate", [](Style& style) { style.fit = Fit::Rotate; }},
};

// The sides stand in one word, parted by commas without blanks. All four are set each time, so
// "border left" after "border top" leaves just the left one.
Look::Change readBorder(Scanner& scanner) {
    Box sides;
    for (const std::string& side : split(scanner.word(), ',')) {
        if (side == "all")
            sides.top = sides.right = sides.bottom = sides.left = true;
        else if (side == "top")
            sides.top = true;
        else if (side == "right")
            sides.right = true;
        else if (side == "bottom")
            sides.bottom = true;
        else if (side == "left")
            sides.left = true;
        else if (side != "none")
            scanner.place().fault("A cell has no side \"" + side + "\"");
    }
    return [sides](Style& style) {
        style.box.top = sides.top;
        style.box.right = sides.right;
        style.box.bottom = sides.bottom;
        style.box.left = sides.left;
    };
}

// "pad 2" gives 2 both ways, "pad 2 4" gives 2 above and below and 4 at the sides.
Look::Change readPadding(Scanner& scanner) {
    const double down = scanner.number(0, 100);
    const double across = scanner.atNumber() ? scanner.number(0, 100) : down;
    return [down, across](Style& style) {
        style.box.padDown = down;
        style.box.padAcross = across;
    };
}

void checkSize(const Look& look, const Scanner& scanner) {
    if (look.size() > mostAttributes)
        scanner.place().fault("There are too many attributes");
}

} // namespace

// `other` must be a different Look, since a vector cannot insert a range of its own elements.
void Look::add(const Look& other) {
    changes_.insert(changes_.end(), other.changes_.begin(), other.changes_.end());
}

Style Look::appliedTo(Style style) const {
    for (const Change& change : changes_)
        change(style);
    return style;
}

// The colour may be given by an earlier name. A second definition replaces the first, even for
// "black" and "white".
void StyleSheet::defineColour(Scanner& scanner) {
    const std::string name = scanner.word();
    colours_[name] = readColour(scanner);
}

void StyleSheet::defineStyle(Scanner& scanner) {
    const std::string name = scanner.word();
    // Read before the style is touched, so a later definition may name the style itself and gets a
    // copy of what it held so far.
    const Look look = readLook(scanner);
    styles_[name].add(look);
    checkSize(styles_[name], scanner);
}

Look StyleSheet::style(const std::string& name) const {
    const auto found = styles_.find(name);
    return found == styles_.end() ? Look() : found->second;
}

Look StyleSheet::readLook(Scanner& scanner) const {
    Look look;
    // The "if" is left unread for the caller.
    while (!scanner.atEnd() && !scanner.atKeyword("if")) {
        const std::string word = scanner.word();
        // Styles come before attributes, so a style that is named like an attribute hides it.
        if (styles_.contains(word))
            look.add(style(word));
        else
            look.add(readAttribute(word, scanner));
        checkSize(look, scanner);
    }
    return look;
}

// Takes the arguments of the attribute from the scanner at once. The captures are filled when the
// function is made, so running it later reads nothing more.
Look::Change StyleSheet::readAttribute(const std::string& word, Scanner& scanner) const {
    for (const auto& [name, change] : plainAttributes)
        if (name == word)
            return change;
    if (word == "size")
        return [points = scanner.number(3, 72)](Style& style) { style.font.points = points; };
    if (word == "colour")
        return [colour = readColour(scanner)](Style& style) { style.colour = colour; };
    // Must come before the general "fill", which would look for a colour called "none".
    if (word == "fill" && scanner.takeKeyword("none"))
        return [](Style& style) { style.box.fill.reset(); };
    if (word == "fill")
        return [colour = readColour(scanner)](Style& style) { style.box.fill = colour; };
    if (word == "height")
        return [height = scanner.number(0, longestLength)](Style& style) { style.box.leastHeight = height; };
    if (word == "pad")
        return readPadding(scanner);
    if (word == "border")
        return readBorder(scanner);
    if (word == "pen") {
        // The width stands before the colour on the line, so it is read in a statement of its own
        // first.
        const double width = scanner.number(0, 10);
        return [width, colour = readColour(scanner)](Style& style) {
            style.penWidth = width;
            style.penColour = colour;
        };
    }
    scanner.place().fault("There is no attribute or style \"" + word + "\"");
}

Colour StyleSheet::readColour(Scanner& scanner) const {
    const std::string word = scanner.word();
    if (const auto named = colours_.find(word); named != colours_.end())
        return named->second;
    Colour colour = 0;
    const char* end = word.data() + word.size();
    // The length is tested first because the word may be empty. Reading must reach the end of the
    // word: "#ff8000" gives 0xFF8000, while "#ff80g0" stops at the "g" and is a fault.
    if (word.size() != 7 || word[0] != '#' || std::from_chars(word.data() + 1, end, colour, 16).ptr != end)
        scanner.place().fault("There is no colour \"" + word + "\"");
    return colour;
}

} // namespace korlith::report
