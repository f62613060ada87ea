#pragma once

#include "platform/forms/grid_column.h"

#include <QTableWidget>
#include <map>

namespace korlith::forms {

/// The face of a grid: its headings and the lines in sight. It draws what it is given and moves nothing.
class GridSheet : public QTableWidget {
public:
    explicit GridSheet(QWidget* parent);

    void addColumn(const Column& column);
    void setHeading(int column, const std::string& heading);
    void setColumnVisible(int column, bool visible);
    void markHeading(int column, bool marked);
    void showCell(int line, int column, const Cell& cell, Colour background);
    /// -1 is no line.
    void highlight(int line, int column);
    int highlightedLine() const { return line_; }
    /// Whether the highlight shows its column too.
    bool isColumnMarked() const { return isColumnMarked_; }
    void setColumnMarked(bool marked) { isColumnMarked_ = marked; }

    /// The size, headings included, that shows every column and so many lines.
    QSize sizeFor(int lines) const;
    int linesThatFit() const;
    QRect cellRect(int line, int column) const;
    void bringIntoView(int column);
    /// Gives the stretching column whatever room is left.
    void stretchColumn();
    /// A column's width in the pixels of the width store (see WidthStore); 0 when it is hidden.
    int keptWidth(int column) const;
    void setKeptWidth(int column, int width);

private:
    class Painter;

    /// Screen pixels to a pixel of the width store.
    double keptScale() const;

    std::map<Icon, QIcon> icons_;
    int line_ = -1;
    int column_ = 0;
    bool isColumnMarked_ = false;
    /// -1 when there is none, or its width has been set from outside.
    int stretching_ = -1;
    int stretchingMinimum_ = 0;
    bool isStretchingNow_ = false;
};

} // namespace korlith::forms
