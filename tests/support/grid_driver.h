#pragma once

#include "platform/forms/control.h"
#include "platform/forms/icon.h"
#include "support/driver.h"

class QPoint;

namespace korlith::forms {
class GridView;
}

namespace korlith::test {

/// Works a grid of the front form as a user does.
///
/// A column is named by its heading. A row reads as its cells joined by "|", a tick box as "[x]" or "[ ]",
/// and a picture as "[picture]".
class GridDriver {
public:
    explicit GridDriver(Driver& driver, std::string name = "Grid1")
        : driver_(driver), name_(std::move(name)) {}

    std::vector<std::string> headings() const;
    std::vector<std::string> rowsInSight() const;
    /// Scrolls through the whole list and back.
    std::vector<std::string> rows();
    /// One column of rows().
    std::vector<std::string> column(std::string_view heading);
    /// Empty when no row in sight is current.
    std::string currentRow() const;

    /// Clicks the first row that has a cell with this text, scrolling to it if need be.
    void select(std::string_view text);
    void doubleClick(std::string_view text);
    void clickHeading(std::string_view heading);
    /// The widths of the columns in pixels, by heading, hidden ones as 0.
    std::map<std::string, int> widths() const;
    /// Drags the right edge of the column's heading, as a user does, until the column is `width` wide.
    void resize(std::string_view heading, int width);

    // These work on a cell of the current row.

    std::string cell(std::string_view heading) const;
    forms::Colour colour(std::string_view heading) const;
    std::optional<forms::Icon> picture(std::string_view heading) const;
    /// Ticks or unticks a tick box, or begins an edit.
    void click(std::string_view heading);
    /// Types over the text and presses Enter.
    void edit(std::string_view heading, std::string_view text);
    /// Picks the entry of the cell's drop-down list that contains `text`.
    void choose(std::string_view heading, std::string_view text);
    /// Right-clicks the cell and chooses an entry of its menu, such as "Copy".
    void menu(std::string_view heading, std::string_view entry);

    forms::GridView& view() const;

private:
    int columnOf(std::string_view heading) const;
    int currentLine() const;
    std::string cellText(int line, int column) const;
    std::string lineText(int line) const;
    /// Shows each row in turn, from the first, until `visit` answers true for its line.
    bool scrollThrough(const std::function<bool(int line)>& visit);
    std::vector<std::string> collect(const std::function<std::string(int line)>& read);
    /// Scrolls to the first cell with this text, and answers a place in its row where a click edits nothing.
    QPoint bringIntoSight(std::string_view text);
    QPoint middleOf(int line, int column) const;

    Driver& driver_;
    std::string name_;
};

} // namespace korlith::test
