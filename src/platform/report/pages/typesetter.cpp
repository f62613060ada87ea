/*
 * Turns a text into a drawing of one-line text marks. typeset() splits the text into lines and
 * hands them to a Typesetter, which wraps each one, or joins them into a single line that is
 * shrunk, elided or rotated to fit. The drawing builds up in drawing_ and is moved out at the end,
 * so a Typesetter serves for one text.
 */
#include "platform/report/pages/typesetter.h"

#include "platform/base/text.h"

#include <algorithm>

namespace korlith::report {
namespace {

constexpr double smallestShrink = 0.6;
constexpr double longestRotatedText = 40;
constexpr double tolerance = 1e-6;
constexpr char ellipsis[] = "\x85";

/// Without blank lines at the end, and with a blank in place of every control character.
std::vector<std::string> printableLines(std::string_view text) {
    std::vector<std::string> lines = splitLines(text);
    while (!lines.empty() && isBlank(lines.back()))
        lines.pop_back();
    // Compared as unsigned, since bytes from 0x80 up are negative where char is signed and would
    // be blanked as well.
    for (std::string& line : lines)
        std::ranges::replace_if(
            line, [](unsigned char character) { return character < ' '; }, ' ');
    return lines;
}

class Typesetter {
public:
    Typesetter(const Style& style, double width, const Typeface& typeface)
        : style_(style), width_(width), typeface_(typeface) {}

    Drawing set(const std::vector<std::string>& lines) {
        if (lines.empty()) {
            drawing_.height = Typeface::lineHeight(style_.font);
        } else if (style_.fit == Fit::Wrap) {
            for (const std::string& line : lines)
                wrap(line);
        } else if (style_.fit == Fit::Rotate) {
            rotate(join(lines, " "));
        } else {
            addLine(fitted(join(lines, " "), width_));
        }
        return std::move(drawing_);
    }

private:
    void wrap(std::string_view paragraph) {
        do {
            const size_t length = lineLength(paragraph);
            addLine(mark(trimRight(paragraph.substr(0, length)), style_.font));
            // Blanks at the break are dropped. find_first_not_of() gives npos when only blanks are
            // left, hence the limit.
            paragraph.remove_prefix(std::min(paragraph.find_first_not_of(' ', length), paragraph.size()));
        } while (!paragraph.empty());
    }

    /// Up to the last blank or hyphen that fits; a word too long for a line is broken where the line ends.
    size_t lineLength(std::string_view text) const {
        // At least one character is taken even where none fits, or wrap() would never end.
        const size_t fitting = std::max<size_t>(fittingLength(text, style_.font, width_), 1);
        if (fitting >= text.size())
            return text.size();
        // With 10 characters fitting, "red well-known" breaks at 9, after the hyphen.
        for (size_t length = fitting; length > 0; --length)
            if (text[length] == ' ' || text[length - 1] == '-')
                return length;
        return fitting;
    }

    size_t fittingLength(std::string_view text, const Font& font, double room) const {
        size_t length = 0;
        // The widths of single characters are added up, and the tolerance keeps rounding from
        // cutting a text exactly as wide as its room.
        while (length < text.size() && (room -= typeface_.width(text.substr(length, 1), font)) > -tolerance)
            ++length;
        return length;
    }

    Mark fitted(std::string text, double room) const {
        Font font = style_.font;
        const double natural = typeface_.width(text, font);
        if (natural > room && style_.fit != Fit::Elide)
            font.points *= std::max(room / natural, smallestShrink);
        if (fittingLength(text, font, room) < text.size()) {
            text.resize(fittingLength(text, font, room - typeface_.width(ellipsis, font)));
            text += ellipsis;
        }
        return mark(std::move(text), font);
    }

    void rotate(std::string text) {
        // The text runs along the height of the box: a least height of 30 with a padding of 2
        // leaves 26.
        const double given = style_.box.leastHeight - 2 * style_.box.padDown;
        Mark line = fitted(std::move(text), given > 0 ? given : longestRotatedText);
        line.rotated = true;
        std::swap(line.width, line.height);
        line.x = offset(style_.across, width_ - line.width);
        drawing_.height = line.height;
        drawing_.marks.push_back(std::move(line));
    }

    // The height is that of the style's own font, so a shrunk line takes as much room as a full
    // one. The width is measured before the text is moved from, as members are initialised in
    // order.
    Mark mark(std::string text, const Font& font) const {
        return {.kind = Mark::Kind::Text,
                .width = typeface_.width(text, font),
                .height = Typeface::lineHeight(style_.font),
                .colour = style_.colour,
                .text = std::move(text),
                .font = font};
    }

    void addLine(Mark line) {
        line.x = offset(style_.across, width_ - line.width);
        line.y = drawing_.height;
        drawing_.height += line.height;
        // An empty line takes up its height but needs no mark.
        if (!line.text.empty())
            drawing_.marks.push_back(std::move(line));
    }

    const Style& style_;
    double width_;
    const Typeface& typeface_;
    Drawing drawing_;
};

} // namespace

Drawing typeset(std::string_view text, const Style& style, double width, const Typeface& typeface) {
    return Typesetter(style, width, typeface).set(printableLines(text));
}

double offset(Alignment alignment, double spare) {
    if (alignment == Alignment::Start)
        return 0;
    return alignment == Alignment::Middle ? spare / 2 : spare;
}

} // namespace korlith::report
