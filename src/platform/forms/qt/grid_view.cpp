#include "platform/forms/qt/grid_view.h"

#include "platform/table/table.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace korlith::forms {
namespace {

constexpr Colour white{255, 255, 255};
constexpr Colour cyan{128, 255, 255};
/// A grid with more columns than fit in this many pixels scrolls sideways.
constexpr int widest = 1100;
constexpr int narrowest = 150;
constexpr int fewestLines = 3;

} // namespace

GridView::GridView(table::Cursor& rows, const Desktop& desktop)
    : rows_(rows), desktop_(desktop), window_(rows), sheet_(new GridSheet(this)),
      scrollBar_(new QScrollBar(this)) {
    setFrameShape(StyledPanel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusProxy(sheet_);
    scrollBar_->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(sheet_);
    layout->addWidget(scrollBar_);
}

void GridView::addColumn(Column column) {
    if (column.traits().isEditable) {
        const bool isFirstEditable = columns_.empty() || !columns_[column_].traits().isEditable;
        if (isFirstEditable)
            column_ = columns_.size();
        // With nothing to edit but one tick box, the column that the user is in makes no difference.
        sheet_->setColumnMarked(!isFirstEditable || column.hasText());
    }
    sheet_->addColumn(column);
    columns_.push_back(std::move(column));
}

bool GridView::isEditable(int column, const table::Record& row) const {
    const Column::Traits& traits = columns_[column].traits();
    return !isReadOnly && traits.isEditable && !(traits.picture && traits.picture(row));
}

void GridView::refresh() {
    refreshAfter({});
}

void GridView::putInOrder(const table::Order& order) {
    refreshAfter([&] { rows_.setOrder(order); });
}

/// The change is part of the read batch that shows the page, so that it costs no look of its own.
void GridView::refreshAfter(const std::function<void()>& change) {
    const int line = window_.currentLine().value_or(window_.height() / 2);
    arrive(line, [&] {
        if (change)
            change();
        if (rows_ && !rows_.reread() && !rows_.next())
            rows_.last();
        if (!rows_ && window_.lines().empty())
            rows_.first();
        scale_ = RowScale(rows_);
        for (int place = 0; place < std::ssize(columns_); ++place) {
            if (const auto& order = columns_[place].traits().order)
                sheet_->markHeading(place, order->name == rows_.orderName());
        }
    });
}

void GridView::fit() {
    sheet_->stretchColumn();
    if (window_.lines().empty() || sheet_->linesThatFit() == window_.height())
        return;
    window_.setHeight(sheet_->linesThatFit());
    showLines();
}

void GridView::scrollRows(int lines) {
    const table::ReadBatch batch(rows_.table().engine());
    window_.scroll(lines);
    showLines();
}

void GridView::scrollToPosition(int position) {
    const table::ReadBatch batch(rows_.table().engine());
    if (position <= 0)
        window_.scrollToStart();
    else if (position >= scrollBar_->maximum())
        window_.scrollToEnd();
    else
        window_.scrollTo(scale_.rowAt(position));
    showLines();
}

void GridView::showCurrent() {
    const table::ReadBatch batch(rows_.table().engine());
    window_.showCurrent(window_.height() / 2);
    showLines();
}

void GridView::moveBy(int lines) {
    arrive(lines < 0 ? 0 : window_.height() - 1, [&] { step(rows_, lines); });
}

void GridView::moveByPages(int pages) {
    arrive(pages < 0 ? 0 : window_.height() - 1, [&] {
        window_.scroll(pages * window_.height());
        step(rows_, pages * window_.height());
    });
}

void GridView::moveToFirst() {
    arrive(0, [&] { rows_.first(); });
}

void GridView::moveToLast() {
    arrive(window_.height() - 1, [&] { rows_.last(); });
}

bool GridView::moveToRow(table::RowNumber number) {
    table::Cursor row = rows_;
    if (!row.goTo(number)) {
        refresh();
        return false;
    }
    rows_ = row;
    arrive(window_.height() / 2);
    return true;
}

void GridView::setCurrentColumn(int column) {
    column_ = column;
    sheet_->highlight(sheet_->highlightedLine(), column_);
    sheet_->bringIntoView(column_);
}

void GridView::moveSideways(int direction) {
    if (!sheet_->isColumnMarked()) {
        QScrollBar& bar = *sheet_->horizontalScrollBar();
        bar.setValue(bar.value() + direction * bar.singleStep());
        return;
    }
    for (int column = column_ + direction; column >= 0 && column < sheet_->columnCount();
         column += direction) {
        if (!sheet_->isColumnHidden(column))
            return setCurrentColumn(column);
    }
}

QSize GridView::sizeHint() const {
    const QSize size = sheet_->sizeFor(wantedLines).grownBy(contentsMargins());
    return {std::min(size.width() + scrollBar_->sizeHint().width(), widest), size.height()};
}

QSize GridView::minimumSizeHint() const {
    return {narrowest, sheet_->sizeFor(fewestLines).grownBy(contentsMargins()).height()};
}

/// Makes the move and shows the cursor's row, on `line` unless it is in sight already, and tells the form, in
/// one read batch: what the form shows of the row costs no look of its own at the tables the page read.
void GridView::arrive(int line, const std::function<void()>& move) {
    const table::ReadBatch batch(rows_.table().engine());
    if (move)
        move();
    if (sheet_->linesThatFit() != window_.height())
        window_.setHeight(sheet_->linesThatFit());
    window_.showCurrent(line);
    showLines();
    // The handler may well ask for a refresh itself.
    if (rowChanged && !isAnnouncing_) {
        const QScopedValueRollback announcing(isAnnouncing_, true);
        rowChanged();
    }
}

/// The page's look-ups in other tables are gathered: each table's header is looked at once for them all.
void GridView::showLines() {
    table::readGathered(rows_.table().engine(), [&] {
        const auto& lines = window_.lines();
        sheet_->setRowCount(lines.size());
        if (readsAhead && !lines.empty())
            readsAhead(lines);
        table::Cursor row = rows_;
        for (int line = 0; line < std::ssize(lines); ++line) {
            row.goTo(lines[line]);
            showLine(line, row);
        }
        sheet_->highlight(window_.currentLine().value_or(-1), column_);
        if (!scrollBar_->isSliderDown())
            placeThumb();
    });
}

void GridView::showLine(int line, const table::Record& row) {
    const Colour colour = rowColour ? rowColour(row) : white;
    for (int place = 0; place < std::ssize(columns_); ++place) {
        const Cell cell = columns_[place].cell(row, desktop_.dateOrder);
        sheet_->showCell(line, place, cell, isEditable(place, row) ? cyan : colour);
    }
}

/// The thumb touches an end of the bar exactly when the window touches that end of the list.
void GridView::placeThumb() {
    const int hidden = scale_.rowCount() - window_.height();
    const int end = window_.atStart() && window_.atEnd() ? 0 : std::max(hidden, 2);
    scrollBar_->setRange(0, end);
    scrollBar_->setPageStep(window_.height());
    if (window_.atStart() || window_.atEnd()) {
        scrollBar_->setValue(window_.atStart() ? 0 : end);
        return;
    }
    table::Cursor top = rows_;
    top.goTo(window_.lines().front());
    scrollBar_->setValue(std::clamp(scale_.positionOf(top), 1, end - 1));
}

} // namespace korlith::forms
