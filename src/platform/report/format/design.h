#pragma once

#include "platform/report/format/formula.h"
#include "platform/report/format/statements.h"
#include "platform/report/format/style.h"

// What a layout file says. Lengths are in millimetres.

namespace korlith::report {

/// One of: a length, shares of what the others leave, or a number of the table's columns.
struct Width {
    double length = 0;
    double shares = 0;
    size_t columns = 0;
};

/// A band, or something in one.
struct Element {
    enum class Kind {
        Band,
        Row,
        Cell,
        /// A cell as wide as its surroundings, which is left out when it has nothing to say.
        Text,
        Picture,
        Rule,
        Space,
    };
    struct Variation {
        Formula condition;
        Look look;
    };

    Kind kind = Kind::Band;
    Place place;
    Look look;
    std::vector<Variation> variations;
    std::optional<Formula> condition;
    Width width;
    /// Of a picture or a space.
    double height = 0;
    std::optional<Formula> text;
    /// The picture's variable, in Vocabulary::names.
    size_t picture = 0;
    std::vector<Element> children;
};

using Bands = std::vector<Element>;

struct Column {
    Width width;
    std::optional<Formula> condition;
};

struct Group {
    Formula key;
    bool startsPage = false;
    Bands headers;
    Bands footers;
};

struct Paper {
    double width = 210;
    double height = 297;
    double top = 15;
    double right = 15;
    double bottom = 15;
    double left = 15;

    double innerWidth() const { return width - left - right; }
    double innerHeight() const { return height - top - bottom; }
};

struct LabelSheet {
    int across = 1;
    int down = 1;
    double width = 0;
    double height = 0;
    double gapAcross = 0;
    double gapDown = 0;
};

struct Design {
    std::string name;
    Paper paper;
    std::optional<LabelSheet> labels;
    Style baseStyle;
    Vocabulary vocabulary;
    /// The formulas named by `let`.
    std::map<std::string, Formula> definitions;
    std::vector<Column> columns;

    Bands pageHeaders;
    Bands titles;
    Bands columnHeaders;
    /// From the outermost in.
    std::vector<Group> groups;
    Bands details;
    Bands whenEmpty;
    Bands summaries;
    Bands pageFooters;
};

Design readDesign(const std::string& name, const std::vector<Statement>& statements);

} // namespace korlith::report
