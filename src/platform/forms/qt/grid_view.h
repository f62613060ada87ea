#pragma once

#include "platform/forms/control.h"
#include "platform/forms/desktop.h"
#include "platform/forms/qt/grid_sheet.h"
#include "platform/forms/row_scale.h"
#include "platform/forms/row_window.h"

#include <QFrame>

namespace korlith::forms {

/// Shows a cursor's rows on a GridSheet with a scroll bar, and keeps the highlight on the cursor's row.
class GridView : public QFrame {
public:
    GridView(table::Cursor& rows, const Desktop& desktop);

    /// The colour of a row's read-only cells.
    FromRow<Colour> rowColour;
    std::function<void()> rowChanged;
    /// See Grid::readAhead().
    std::function<void(std::span<const table::RowNumber>)> readsAhead;
    int wantedLines = 10;
    bool isReadOnly = false;

    void addColumn(Column column);
    const std::vector<Column>& columns() const { return columns_; }
    bool isEditable(int column, const table::Record& row) const;
    table::Cursor& rows() const { return rows_; }
    const RowWindow& rowWindow() const { return window_; }
    GridSheet& sheet() const { return *sheet_; }
    QScrollBar& scrollBar() const { return *scrollBar_; }

    /// Reads everything again, and brings the cursor's row into sight.
    void refresh();
    /// Shows the rows in another order, the cursor's row in sight, as refresh() does.
    void putInOrder(const table::Order& order);
    /// To be called when the sheet has changed its size.
    void fit();

    // These leave the cursor where it is.

    void scrollRows(int lines);
    void scrollToPosition(int position);
    void showCurrent();

    // These move it.

    void moveBy(int lines);
    void moveByPages(int pages);
    void moveToFirst();
    void moveToLast();
    /// False, after a refresh, when that row has gone.
    bool moveToRow(table::RowNumber number);

    int currentColumn() const { return column_; }
    void setCurrentColumn(int column);
    /// To the next column on that side, or by a step of the view when no column is marked.
    void moveSideways(int direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void refreshAfter(const std::function<void()>& change);
    void arrive(int line, const std::function<void()>& move = {});
    void showLines();
    void showLine(int line, const table::Record& row);
    void placeThumb();

    table::Cursor& rows_;
    const Desktop& desktop_;
    std::vector<Column> columns_;
    RowWindow window_;
    RowScale scale_;
    GridSheet* sheet_;
    QScrollBar* scrollBar_;
    int column_ = 0;
    bool isAnnouncing_ = false;
};

} // namespace korlith::forms
