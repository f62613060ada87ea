/*
 * Draws the bands of a design for one moment of the evaluator. Elements are stacked from top to
 * bottom, each in the style it inherits as changed by its own look, and containers draw their
 * children the same way. Cells are first opened, which sets their content, and then closed at a
 * common height. chooseColumns must run before compose wherever cells span columns, since rows
 * take their widths from it. Each element and each line of text is charged to the evaluator as
 * work.
 */
#include "platform/report/pages/composer.h"

#include "platform/report/pages/typesetter.h"

#include <algorithm>
#include <numeric>

namespace korlith::report {
namespace {

using Kind = Element::Kind;

constexpr size_t workOfElement = 500;
constexpr size_t workOfLine = 200;
// Tested before the text is set, so that an enormous one costs no typesetting.
constexpr size_t mostCharactersInCell = 500'000;
constexpr double leastSharedWidth = 3;

/// Lengths that ask for more than there is are all reduced alike.
std::vector<double> shareOut(const std::vector<Width>& widths, double room) {
    double fixed = 0;
    double shares = 0;
    for (const Width& width : widths) {
        fixed += width.length;
        shares += width.shares;
    }
    // Sets aside a least width for each share, but at most half the room. With a room of 100,
    // lengths 60 and 60 and one share, 97 is left for the lengths: both shrink to 48.5 and the
    // share gets 3. With lengths 30 and 50 nothing shrinks and the share gets 20. Without shares,
    // room left over stays unused.
    const double roomForFixed = room - std::min(shares * leastSharedWidth, room / 2);
    const double scale = fixed > roomForFixed ? roomForFixed / fixed : 1;
    const double share = shares > 0 ? (room - fixed * scale) / shares : 0;

    std::vector<double> lengths;
    for (const Width& width : widths)
        lengths.push_back(width.length * scale + width.shares * share);
    return lengths;
}

double innerWidth(const Style& style, double width) {
    return std::max(width - 2 * style.box.padAcross, 0.0);
}

/// Each line lies centred on its edge, so that neighbours share it.
void addBorder(Drawing& cell, const Style& style, double width) {
    // With a pen of 0.2 and a width of 50, the top line starts at -0.1 and is 50.2 long, so lines
    // that meet at a corner fill it.
    const double pen = style.penWidth;
    const auto addLine = [&](double x, double y, double across, double down) {
        cell.marks.push_back(
            {Mark::Kind::Line, x - pen / 2, y - pen / 2, across + pen, down + pen, style.penColour});
    };
    if (style.box.top)
        addLine(0, 0, width, 0);
    if (style.box.bottom)
        addLine(0, cell.height, width, 0);
    if (style.box.left)
        addLine(0, 0, 0, cell.height);
    if (style.box.right)
        addLine(width, 0, 0, cell.height);
}

// As high as the pen is wide, so what follows starts below the line.
Drawing rule(const Style& style, double width) {
    return {{{Mark::Kind::Line, 0, 0, width, style.penWidth, style.penColour}}, style.penWidth};
}

} // namespace

Composer::Composer(const Design& design, Evaluator& evaluator, const Typeface& typeface)
    : design_(design), evaluator_(evaluator), typeface_(typeface),
      bandWidth_(design.labels ? design.labels->width : design.paper.innerWidth()) {}

// A column whose condition fails gets no width, and its room goes to the columns with shares. The
// widths hold until the next call, so rows composed in between stay aligned.
void Composer::chooseColumns(const Moment& moment) {
    evaluator_.moveTo(moment);
    std::vector<Width> widths;
    for (const Column& column : design_.columns)
        widths.push_back(evaluator_.holds(column.condition) ? column.width : Width());
    columnWidths_ = shareOut(widths, bandWidth_);
}

Drawing Composer::compose(std::span<const Element> bands, const Moment& moment) {
    evaluator_.moveTo(moment);
    return stack(bands, design_.baseStyle, bandWidth_);
}

Drawing Composer::stack(std::span<const Element> elements, const Style& inherited, double width) {
    Drawing drawing;
    // The condition is tested first, so an element that is left out costs no work and its
    // variations are not evaluated.
    for (const Element& element : elements)
        if (evaluator_.holds(element.condition))
            drawing.append(draw(element, styleOf(element, inherited), width));
    return drawing;
}

Drawing Composer::draw(const Element& element, const Style& style, double width) {
    switch (element.kind) {
    case Kind::Row: return row(element, style, width);
    case Kind::Text: return text(element, style, width);
    case Kind::Picture: return picture(element, style, width);
    case Kind::Rule: return rule(style, width);
    case Kind::Space: return {.height = element.height};
    // Children inherit the whole style, box included, as do the cells of a row. Only open() clears
    // the box.
    default: return stack(element.children, style, width);
    }
}

Drawing Composer::row(const Element& row, const Style& style, double width) {
    // A cell that is left out gives up its room, unless that would take the others off their columns.
    std::vector<Width> widths;
    std::vector<bool> printed;
    // Moves on for cells that are left out too, so later cells keep their columns. The cells of a
    // row must not span more columns in all than were chosen. With columns of 20, 30 and 50, a
    // cell over two is 50 wide and the next starts at the third.
    auto column = columnWidths_.begin();
    for (const Element& cell : row.children) {
        printed.push_back(evaluator_.holds(cell.condition));
        if (cell.width.columns > 0) {
            const auto first = std::exchange(column, column + cell.width.columns);
            widths.push_back({.length = std::accumulate(first, column, 0.0)});
        } else {
            widths.push_back(printed.back() ? cell.width : Width());
        }
    }

    // Columns that fit the band are reduced here when the row stands in something narrower.
    const std::vector<double> lengths = shareOut(widths, width);
    std::vector<OpenCell> cells;
    double height = 0;
    for (size_t index = 0; index < lengths.size(); ++index) {
        // Such a cell is never opened, so its text is not evaluated, even if its own condition
        // holds.
        if (lengths[index] <= 0)
            continue;
        const Element& cell = row.children[index];
        // A cell that is left out but keeps its columns stays empty and takes the row's style, so
        // the row's fill and borders run through it.
        cells.push_back(printed[index] ? open(cell, styleOf(cell, style), lengths[index])
                                       : OpenCell{style, lengths[index]});
        // The height is known only when all cells are open, and fills, borders and vertical
        // alignment depend on it, hence the second loop.
        height = std::max(height, cells.back().height());
    }

    Drawing drawing{.height = height};
    double x = 0;
    for (OpenCell& cell : cells) {
        const double left = std::exchange(x, x + cell.width);
        drawing.place(close(std::move(cell), height), left, 0);
    }
    return drawing;
}

Drawing Composer::text(const Element& text, const Style& style, double width) {
    const Evaluator::Wording wording = evaluator_.wording(*text.text);
    // Leaves no height, border or padding behind, unlike a cell of a row, which keeps its place
    // without text.
    if (wording.saysNothing)
        return {};
    OpenCell cell{style, width, setText(wording.text, style, innerWidth(style, width), text.place)};
    const double height = cell.height();
    return close(std::move(cell), height);
}

Drawing Composer::picture(const Element& picture, const Style& style, double width) {
    const QImage& image = evaluator_.picture(picture.picture);
    // Also keeps the divisions below from meeting a width or height of zero.
    if (image.isNull())
        return {};
    // The smaller ratio keeps the proportions: an image of 200 by 100 in a width of 50 and a
    // height of 40 is scaled by 0.25 to 50 by 12.5. Small images are enlarged. The mark holds a
    // pointer, so the evaluator's image must outlive the drawing.
    const double scale = std::min(width / image.width(), picture.height / image.height());
    Mark mark{.kind = Mark::Kind::Picture,
              .width = image.width() * scale,
              .height = image.height() * scale,
              .picture = &image};
    mark.x = offset(style.across, width - mark.width);
    return {{mark}, mark.height};
}

Composer::OpenCell Composer::open(const Element& cell, const Style& style, double width) {
    const double inner = innerWidth(style, width);
    Drawing content;
    if (cell.text)
        content = setText(evaluator_.wording(*cell.text).text, style, inner, cell.place);
    // The cell draws its own box in close(). Handed on, its padding, fill and borders would appear
    // again around each child.
    Style handedOn = style;
    handedOn.box = {};
    content.append(stack(cell.children, handedOn, inner));
    return {style, width, std::move(content)};
}

Drawing Composer::setText(std::string_view text, const Style& style, double width, const Place& place) {
    if (text.size() > mostCharactersInCell)
        place.fault("The text is too long to print");
    Drawing drawing = typeset(text, style, width, typeface_);
    const double lines = drawing.height / Typeface::lineHeight(style.font);
    // The number of lines is known only after setting: three lines cost 600.
    evaluator_.spend(static_cast<size_t>(lines) * workOfLine, place);
    return drawing;
}

// Every variation whose condition holds is applied, in order, so a later one overrides an earlier
// one.
Style Composer::styleOf(const Element& element, const Style& inherited) {
    evaluator_.spend(workOfElement, element.place);
    Style style = element.look.appliedTo(inherited);
    for (const Element::Variation& variation : element.variations)
        if (isTrue(evaluator_.value(variation.condition)))
            style = variation.look.appliedTo(style);
    return style;
}

// The least height includes the padding: content of 4 with a padding of 2 needs 8, and a least
// height of 10 makes it 10.
double Composer::OpenCell::height() const {
    return std::max(content.height + 2 * style.box.padDown, style.box.leastHeight);
}

Drawing Composer::close(OpenCell cell, double height) {
    const Box& box = cell.style.box;
    Drawing drawing{.height = height};
    // Listed ahead of the border and the content, so that it lies beneath them when marks are
    // painted in order.
    if (box.fill)
        drawing.marks.push_back({Mark::Kind::Fill, 0, 0, cell.width, height, *box.fill});
    addBorder(drawing, cell.style, cell.width);
    // Not negative as long as `height` is at least the cell's own height(), which both callers
    // ensure. A height of 10, a padding of 1 and content of 4 leave 4 for the alignment to place.
    const double spare = height - 2 * box.padDown - cell.content.height;
    drawing.place(std::move(cell.content), box.padAcross, box.padDown + offset(cell.style.down, spare));
    return drawing;
}

} // namespace korlith::report
