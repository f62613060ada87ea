/*
 * Keeps the row numbers on a list's visible lines and moves that window over the cursor's rows.
 * Each move places a copy of the cursor and ends in fill, which reads the lines afresh and notes
 * whether either end is reached.
 */
#include "platform/forms/row_window.h"

#include "platform/table/table.h"

#include <algorithm>

namespace korlith::forms {

using table::Cursor;

std::optional<int> RowWindow::currentLine() const {
    const auto line = std::ranges::find(lines_, rows_.rowNumber());
    if (!rows_ || line == lines_.end())
        return std::nullopt;
    return line - lines_.begin();
}

void RowWindow::setHeight(int lines) {
    height_ = std::max(lines, 1);
    if (currentLine())
        showCurrent(height_ / 2);
    else
        scroll(0);
}

void RowWindow::scroll(int lines) {
    Cursor row = top();
    step(row, lines);
    fill(row, 0);
}

void RowWindow::scrollToStart() {
    Cursor row = rows_;
    row.first();
    fill(row, 0);
}

void RowWindow::scrollToEnd() {
    Cursor row = rows_;
    row.last();
    fill(row, height_ - 1);
}

void RowWindow::scrollTo(table::RowNumber number) {
    Cursor row = rows_;
    fill(row.goTo(number) ? row : top(), 0);
}

void RowWindow::showCurrent(int line) {
    // Refreshes the lines first, since currentLine searches them.
    scroll(0);
    Cursor row = rows_;
    if (row && !currentLine() && row.reread())
        fill(row, std::clamp(line, 0, height_ - 1));
}

/// The highest of the window's rows that is still there; failing that, the first row of all.
Cursor RowWindow::top() const {
    // The search stops at the first successful goTo, which leaves the copy on that row.
    Cursor row = rows_;
    if (std::ranges::none_of(lines_, [&](table::RowNumber number) { return row.goTo(number); }))
        row.first();
    return row;
}

void RowWindow::fill(const Cursor& from, int linesAbove) {
    lines_.clear();
    atStart_ = atEnd_ = true;
    if (!from)
        return;

    // The steps through the order's pages are gathered, as the page's look-ups are.
    table::readGathered(from.table().engine(), [&] {
        lines_.clear();
        Cursor row = from;
        step(row, -linesAbove);
        Cursor above = row;
        for (; row && std::ssize(lines_) < height_; row.next())
            lines_.push_back(row.rowNumber());
        // Rows from above fill lines left empty at the list's end: with height 5 and three rows
        // found, two are added. The last previous() goes one row beyond the window, which tells
        // whether more lie above.
        while (above.previous() && std::ssize(lines_) < height_)
            lines_.insert(lines_.begin(), above.rowNumber());
        atStart_ = !above;
        atEnd_ = !row;
    });
}

void step(Cursor& row, int count) {
    for (; count > 0; --count) {
        // Running off the end returns to the last row: 5 steps from the eighth of ten rows end on
        // the tenth.
        if (!row.next()) {
            row.last();
            return;
        }
    }
    for (; count < 0; ++count) {
        if (!row.previous()) {
            row.first();
            return;
        }
    }
}

} // namespace korlith::forms
