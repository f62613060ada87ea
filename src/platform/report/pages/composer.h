#pragma once

#include "platform/report/pages/drawing.h"
#include "platform/report/pages/evaluator.h"
#include "platform/report/qt/typeface.h"

namespace korlith::report {

/// Turns bands into drawings, each as tall as its contents need.
class Composer {
public:
    Composer(const Design& design, Evaluator& evaluator, const Typeface& typeface);

    /// Settles, for the whole run, which of the table's columns are printed and how wide they are.
    void chooseColumns(const Moment& moment);
    /// The bands whose conditions hold, one under the other.
    Drawing compose(std::span<const Element> bands, const Moment& moment);

private:
    /// A cell before it is known how tall its row is.
    struct OpenCell {
        Style style;
        double width;
        Drawing content;

        double height() const;
    };

    Drawing stack(std::span<const Element> elements, const Style& inherited, double width);
    Drawing draw(const Element& element, const Style& style, double width);
    Drawing row(const Element& row, const Style& style, double width);
    Drawing text(const Element& text, const Style& style, double width);
    Drawing picture(const Element& picture, const Style& style, double width);
    OpenCell open(const Element& cell, const Style& style, double width);
    Drawing setText(std::string_view text, const Style& style, double width, const Place& place);
    Style styleOf(const Element& element, const Style& inherited);
    static Drawing close(OpenCell cell, double height);

    const Design& design_;
    Evaluator& evaluator_;
    const Typeface& typeface_;
    double bandWidth_;
    /// 0 for a column that is not printed.
    std::vector<double> columnWidths_;
};

} // namespace korlith::report
