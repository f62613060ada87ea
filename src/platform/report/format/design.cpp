/*
 * Turns the statements of a layout into a Design, in the order they stand, and checks the result
 * as a whole at the end. The first word of a statement decides its way: a band is read by the
 * ElementReader and put in one of the design's lists, a table fills the columns and their bands,
 * and other words are declarations. They share one design and one style sheet, so a line can build
 * on the groups and columns above it. A line that cannot be accepted ends the reading with a
 * thrown fault.
 */
#include "platform/report/format/design.h"

#include "platform/report/format/elements.h"

#include <utility>

namespace korlith::report {
namespace {

constexpr size_t mostGroups = 10;
// Applies to the width and to the height between the margins.
constexpr double leastInnerLength = 20;

struct PaperSize {
    std::string_view name;
    double width;
    double height;
};
constexpr PaperSize paperSizes[] = {{"A3", 297, 420}, {"A4", 210, 297}, {"Letter", 215.9, 279.4}};

// Each word leads to a member of Design. The words are in lower case because Scanner::word() gives
// them that way. Group bands are handled in bandsNamed(), as their list depends on the group read
// last.
constexpr std::pair<std::string_view, Bands Design::*> bandKinds[] = {
    {"page-header", &Design::pageHeaders},
    {"title", &Design::titles},
    {"column-header", &Design::columnHeaders},
    {"detail", &Design::details},
    {"empty", &Design::whenEmpty},
    {"summary", &Design::summaries},
    {"page-footer", &Design::pageFooters},
};

PaperSize readPaperSize(Scanner& scanner) {
    for (const PaperSize& size : paperSizes)
        if (scanner.takeKeyword(size.name))
            return size;
    // The braces fix the order of the two reads, width before height. An unknown name such as "A5"
    // also arrives here and is a fault, because it does not start with a digit.
    return {"", scanner.number(25, longestLength), scanner.number(25, longestLength)};
}

bool fitsOn(const LabelSheet& labels, const Paper& paper) {
    // Absorbs rounding when the labels fill the paper to its edge. The right and bottom margins
    // play no part in the comparison.
    constexpr double tolerance = 0.01;
    // There is one gap fewer than there are labels. Three labels of 60 with gaps of 5 and a left
    // margin of 15 end at 15 + 3 * 65 - 5 = 205, which fits a width of 210.
    const double right = paper.left + labels.across * (labels.width + labels.gapAcross) - labels.gapAcross;
    const double bottom = paper.top + labels.down * (labels.height + labels.gapDown) - labels.gapDown;
    return right <= paper.width + tolerance && bottom <= paper.height + tolerance;
}

class DesignReader {
public:
    explicit DesignReader(const std::string& name) : design_{name}, paperPlace_{name, "", 1} {}

    // Good for one call, since the design is moved out at the end.
    Design read(const std::vector<Statement>& statements) {
        for (const Statement& statement : statements)
            readStatement(statement);
        // Looked up after the last line, so a declaration of "base" counts wherever it stands.
        design_.baseStyle = styles_.style("base").appliedTo({});
        checkWhole();
        return std::move(design_);
    }

private:
    void readStatement(const Statement& statement) {
        Scanner scanner(statement.text, statement.place);
        const std::string word = scanner.word();
        // The pointer may lead into the last group, so it holds only until a group is added.
        // Reading a band adds none.
        if (Bands* bands = bandsNamed(word, statement.place)) {
            bands->push_back(elements_.band(statement, scanner));
        } else if (word == "table") {
            elements_.table(statement, scanner);
        } else {
            readDeclaration(word, scanner);
            scanner.expectEnd();
            expectNoChildren(statement);
        }
    }

    Bands* bandsNamed(const std::string& word, const Place& place) {
        for (const auto& [name, bands] : bandKinds)
            if (name == word)
                return &(design_.*bands);
        if (word != "group-header" && word != "group-footer")
            return nullptr;
        if (design_.groups.empty())
            place.fault("There is no \"group\" before this band");
        // These bands belong to the group declared last, so they must stand before the next
        // "group" line.
        Group& group = design_.groups.back();
        return word == "group-header" ? &group.headers : &group.footers;
    }

    void readDeclaration(const std::string& word, Scanner& scanner) {
        if (word == "page")
            readPage(scanner);
        else if (word == "margins")
            readMargins(scanner);
        else if (word == "labels")
            readLabels(scanner);
        else if (word == "colour")
            styles_.defineColour(scanner);
        else if (word == "style")
            styles_.defineStyle(scanner);
        else if (word == "let")
            readDefinition(scanner);
        else if (word == "group")
            readGroup(scanner);
        else
            scanner.place().fault("There is no band or declaration \"" + word + "\"");
    }

    void readPage(Scanner& scanner) {
        PaperSize size = readPaperSize(scanner);
        // Turns a size given in numbers as well: "page 100 150 landscape" is 150 wide and 100
        // high.
        if (scanner.takeKeyword("landscape"))
            std::swap(size.width, size.height);
        design_.paper.width = size.width;
        design_.paper.height = size.height;
        paperPlace_ = scanner.place();
    }

    void readMargins(Scanner& scanner) {
        Paper& paper = design_.paper;
        paper.top = scanner.number(0, longestLength);
        paper.right = scanner.number(0, longestLength);
        paper.bottom = scanner.number(0, longestLength);
        paper.left = scanner.number(0, longestLength);
        paperPlace_ = scanner.place();
    }

    void readLabels(Scanner& scanner) {
        // A second "labels" line starts afresh, so gaps that it leaves out are 0 again.
        LabelSheet& labels = design_.labels.emplace();
        labels.across = scanner.wholeNumber(1, 20);
        scanner.expect("x");
        labels.down = scanner.wholeNumber(1, 50);
        scanner.expect("size");
        labels.width = scanner.number(5, longestLength);
        labels.height = scanner.number(5, longestLength);
        if (scanner.takeKeyword("gap")) {
            labels.gapAcross = scanner.number(0, longestLength);
            labels.gapDown = scanner.number(0, longestLength);
        }
        paperPlace_ = scanner.place();
    }

    void readDefinition(Scanner& scanner) {
        const std::string name = scanner.name();
        scanner.expect("=");
        // A later "let" with the same name replaces the earlier formula.
        design_.definitions[name] = readFormula(scanner, design_.vocabulary);
    }

    void readGroup(Scanner& scanner) {
        if (design_.groups.size() == mostGroups)
            scanner.place().fault("There are too many groups");
        // A braced list is evaluated from left to right, so the key is read before the "newpage"
        // that may follow it.
        design_.groups.push_back({readFormula(scanner, design_.vocabulary), scanner.takeKeyword("newpage")});
    }

    void checkWhole() const {
        const Paper& paper = design_.paper;
        // Checked at the end because the page and its margins may be given in either order. The
        // default paper leaves 210 - 15 - 15 = 180 across and 297 - 15 - 15 = 267 down.
        if (paper.innerWidth() < leastInnerLength || paper.innerHeight() < leastInnerLength)
            paperPlace_.fault("The margins leave no room on the page");
        if (design_.labels && !fitsOn(*design_.labels, paper))
            paperPlace_.fault("The labels do not fit on the page");
        // Page headers, column headers, page footers and "empty" bands do not count as something
        // to print. A group does, even without bands.
        if (design_.details.empty() && design_.titles.empty() && design_.summaries.empty() &&
            design_.groups.empty())
            Place{design_.name, "", 1}.fault("The layout has nothing to print");
    }

    Design design_;
    StyleSheet styles_;
    // Refers to the two members above, so a copy of this reader would go on writing to the design
    // of the first.
    ElementReader elements_{design_, styles_};
    /// The last line that changed the page.
    Place paperPlace_;
};

} // namespace

Design readDesign(const std::string& name, const std::vector<Statement>& statements) {
    return DesignReader(name).read(statements);
}

} // namespace korlith::report
