/*
 * Builds the tree of elements in a band, and the columns and bands of a table, from indented
 * statements. The reading is recursive: finish() reads the look and condition that end a line,
 * then hands each line below to variation() or to element(), which calls finish() again. The words
 * that element() accepts depend on the kind of the parent. Columns go straight into the shared
 * design, and spans read later are measured against them.
 */
#include "platform/report/format/elements.h"

#include <algorithm>
#include <utility>

namespace korlith::report {
namespace {

using Kind = Element::Kind;

// "30" is a length of 30, "2*" is two shares, and "*" or no width at all is one share.
Width readWidth(Scanner& scanner) {
    if (!scanner.atNumber()) {
        scanner.take("*");
        return {.shares = 1};
    }
    const double amount = scanner.number(0, longestLength);
    return scanner.take("*") ? Width{.shares = amount} : Width{.length = amount};
}

// "span 3" is a width of three table columns. Without "span" the same rules hold as for a column.
Width readCellWidth(Scanner& scanner) {
    if (scanner.takeKeyword("span"))
        return {.columns = static_cast<size_t>(scanner.wholeNumber(1, 999))};
    return readWidth(scanner);
}

bool hasContent(const Element& cell) {
    return cell.text || !cell.children.empty();
}

/// The band of one row of the table, unless none of its cells holds anything.
void addBand(Bands& bands, Element row) {
    if (std::ranges::any_of(row.children, hasContent))
        bands.push_back({.place = row.place, .children = {row}});
}

} // namespace

// The fault carries the place of the first child, which is why its words speak of the line before.
void expectNoChildren(const Statement& statement) {
    if (!statement.children.empty())
        statement.children.front().place.fault("Nothing can stand under the line before this one");
}

Element ElementReader::band(const Statement& statement, Scanner& scanner) {
    Element band{Kind::Band, statement.place};
    finish(band, statement, scanner);
    return band;
}

void ElementReader::table(const Statement& statement, Scanner& scanner) {
    // An earlier table is known by the columns it left in the design.
    if (!design_.columns.empty())
        statement.place.fault("A layout has only one table");
    Element headings{Kind::Row, statement.place, styles_.style("heading")};
    Element values{Kind::Row, statement.place, styles_.style("entry")};
    // The look and condition on the table's own line go to the row of values. finish() is given
    // the statement without its children, because they are "column" lines, which it would refuse
    // under a row.
    finish(values, {statement.text, statement.place}, scanner);
    for (const Statement& child : statement.children)
        column(child, headings, values);
    addBand(design_.columnHeaders, std::move(headings));
    addBand(design_.details, std::move(values));
}

void ElementReader::column(const Statement& statement, Element& headings, Element& values) {
    Scanner scanner(statement.text, statement.place);
    // A "when" line here varies the whole row of values and adds no column.
    if (scanner.takeKeyword("when")) {
        expectNoChildren(statement);
        variation(values, scanner);
        return;
    }
    if (!scanner.takeKeyword("column"))
        scanner.expected("\"column\"");
    const Width width = readWidth(scanner);
    Element heading{.kind = Kind::Cell, .place = statement.place, .width = {.columns = 1}};
    // Copied before the texts are read, so both cells have the same place and a width of one
    // column.
    Element value = heading;
    // The first quoted text is the heading and the second the value. After a single text the value
    // has none, but lines under the column can still fill it.
    heading.text = optionalText(scanner);
    value.text = optionalText(scanner);
    finish(value, statement, scanner);

    // The look on the line belongs to the value. Its alignment is passed on so that the heading
    // lines up with what stands below it; Start adds nothing to the heading.
    const Alignment across = value.look.appliedTo({}).across;
    if (across != Alignment::Start)
        heading.look.add([across](Style& style) { style.across = across; });
    // The condition moves from the cell to the column, so that it speaks for the column as a
    // whole. std::exchange also empties the cell's condition, where a plain move would leave an
    // optional that still holds a formula.
    design_.columns.push_back({width, std::exchange(value.condition, std::nullopt)});
    headings.children.push_back(std::move(heading));
    values.children.push_back(std::move(value));
}

Element ElementReader::element(const Statement& statement, const Element& parent) {
    Scanner scanner(statement.text, statement.place);
    Element element{.place = statement.place};
    // A row takes cells and nothing else, while bands and cells take the five words further down.
    // The other kinds have no contents: finish() has already dealt with "when" lines, so whatever
    // arrives here under them is a fault.
    if (parent.kind == Kind::Row) {
        if (!scanner.takeKeyword("cell"))
            scanner.expected("\"cell\"");
        element.kind = Kind::Cell;
        element.width = readCellWidth(scanner);
        element.text = optionalText(scanner);
    } else if (parent.kind != Kind::Band && parent.kind != Kind::Cell) {
        scanner.expected("\"when\"");
    } else if (scanner.takeKeyword("row")) {
        element.kind = Kind::Row;
    } else if (scanner.takeKeyword("text")) {
        element.kind = Kind::Text;
        element.text = readText(scanner, design_.vocabulary);
    } else if (scanner.takeKeyword("picture")) {
        element.kind = Kind::Picture;
        element.picture = design_.vocabulary.mention(Term::Kind::IsPicture, scanner.name(), statement.place);
        element.height = scanner.number(1, longestLength);
    } else if (scanner.takeKeyword("space")) {
        element.kind = Kind::Space;
        element.height = scanner.number(0, longestLength);
    } else if (scanner.takeKeyword("rule")) {
        element.kind = Kind::Rule;
    } else {
        scanner.expected("\"row\", \"text\", \"picture\", \"space\" or \"rule\"");
    }
    finish(element, statement, scanner);
    // Must follow finish(), which fills in the children that are counted.
    checkSpans(element);
    return element;
}

void ElementReader::finish(Element& element, const Statement& statement, Scanner& scanner) {
    element.look.add(styles_.readLook(scanner));
    if (scanner.takeKeyword("if"))
        element.condition = readFormula(scanner, design_.vocabulary);
    scanner.expectEnd();

    // Variations keep the order of their lines. For other lines element() starts a scanner of its
    // own at the first word.
    for (const Statement& child : statement.children) {
        Scanner childScanner(child.text, child.place);
        if (childScanner.takeKeyword("when")) {
            expectNoChildren(child);
            variation(element, childScanner);
        } else {
            element.children.push_back(this->element(child, element));
        }
    }
}

void ElementReader::variation(Element& element, Scanner& scanner) {
    Formula condition = readFormula(scanner, design_.vocabulary);
    if (!scanner.takeKeyword("then"))
        scanner.expected("\"then\"");
    element.variations.push_back({std::move(condition), styles_.readLook(scanner)});
    scanner.expectEnd();
}

std::optional<Formula> ElementReader::optionalText(Scanner& scanner) {
    // Looks at the quote without taking it, since readText() takes it itself.
    if (!scanner.at("\""))
        return std::nullopt;
    return readText(scanner, design_.vocabulary);
}

// With four columns, "span 2" and then "span 3" come to 5, and the fault is put on the second
// cell. Children without a span add 0, so elements other than rows pass. Before any column is
// read, every span is a fault.
void ElementReader::checkSpans(const Element& row) const {
    size_t spanned = 0;
    for (const Element& cell : row.children) {
        spanned += cell.width.columns;
        if (spanned > design_.columns.size())
            cell.place.fault("The row spans more columns than the table above it has");
    }
}

} // namespace korlith::report
