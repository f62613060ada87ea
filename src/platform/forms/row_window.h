#pragma once

#include "platform/table/cursor.h"

#include <vector>

namespace korlith::forms {

/// The run of a cursor's rows that a list has room for. It remembers row numbers only, so it keeps no table
/// open, and no call moves the cursor or reads further than the window has to move.
class RowWindow {
public:
    explicit RowWindow(const table::Cursor& rows) : rows_(rows) {}

    /// From the top down. Fewer than the height only when the cursor sees no more.
    const std::vector<table::RowNumber>& lines() const { return lines_; }
    /// The line on which the cursor's row stands; nothing when it is out of sight or there is none.
    std::optional<int> currentLine() const;
    bool atStart() const { return atStart_; }
    bool atEnd() const { return atEnd_; }

    int height() const { return height_; }
    /// A current row that was in sight stays in sight.
    void setHeight(int lines);

    /// Down the list, or up when negative.
    void scroll(int lines);
    void scrollToStart();
    void scrollToEnd();
    /// Puts that row on the top line, or as near to it as leaves no line empty.
    void scrollTo(table::RowNumber row);
    /// Reads the window again. If the cursor's row is then out of sight, moves the window so that the row is
    /// on `line`.
    void showCurrent(int line);

private:
    table::Cursor top() const;
    void fill(const table::Cursor& from, int linesAbove);

    const table::Cursor& rows_;
    std::vector<table::RowNumber> lines_;
    int height_ = 1;
    bool atStart_ = true;
    bool atEnd_ = true;
};

/// Moves a cursor that is on a row by so many rows, backwards when negative, but never off the rows.
void step(table::Cursor& row, int count);

} // namespace korlith::forms
