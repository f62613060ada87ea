/*
 * Fills and paints the visible part of a grid on a QTableWidget. Cells arrive through showCell()
 * as table items, and a delegate draws them from the item's data and the sheet's own highlight
 * instead of Qt's selection. Column widths come from the font, the heading or a kept width that is
 * scaled to the font, and one column may take up the room left over. A column must have been added
 * before its heading, width or cells are touched, because the heading item is read both for
 * measuring and for painting.
 */
#include "platform/forms/qt/grid_sheet.h"

#include "platform/forms/qt/icons.h"
#include "platform/forms/qt/strings.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

namespace korlith::forms {
namespace {

constexpr int cellMargin = 5;
constexpr int pictureSide = 16;
/// The share of its width that a stretching column keeps on a narrow form.
constexpr double leastStretch = 0.6;
constexpr QColor currentRowColour(10, 50, 140);
/// The height of the type for which kept widths are given, in pixels.
constexpr double keptTypePixels = 12;

} // namespace

// Reads the sheet's private highlight at each paint, so highlight() needs only a repaint and no
// change to the items.
class GridSheet::Painter : public QStyledItemDelegate {
public:
    explicit Painter(GridSheet& sheet) : QStyledItemDelegate(&sheet), sheet_(sheet) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A cell that showCell() has not filled yet has no item and is left unpainted.
        const QTableWidgetItem* item = sheet_.item(index.row(), index.column());
        if (!item)
            return;
        const auto [background, ink] = colours(*item);
        painter->fillRect(option.rect, background);
        // A tick box goes before a picture and a picture before text, so a cell with a tick never
        // shows its text.
        if (item->data(Qt::CheckStateRole).isValid())
            paintTick(*painter, option.rect, item->checkState() == Qt::Checked);
        else if (!item->icon().isNull())
            item->icon().paint(painter, centred(option.rect, pictureSide));
        else
            paintText(*painter, option.rect, *item, ink);
    }

private:
    // On the highlighted line the item's own background is ignored; a line of -1 matches no item,
    // so every cell then keeps its own.
    std::pair<QColor, QColor> colours(const QTableWidgetItem& item) const {
        if (item.row() != sheet_.line_)
            return {item.background().color(), sheet_.isEnabled() ? Qt::black : Qt::darkGray};
        // Yellow needs the keyboard focus as well; without it the marked cell looks like the rest
        // of its line.
        if (sheet_.isColumnMarked_ && sheet_.hasFocus() && item.column() == sheet_.column_)
            return {Qt::yellow, Qt::black};
        return {sheet_.isEnabled() ? currentRowColour : QColor(Qt::darkGray), Qt::white};
    }

    void paintTick(QPainter& painter, const QRect& cell, bool ticked) const {
        QStyleOptionButton box;
        box.rect = centred(cell, sheet_.style()->pixelMetric(QStyle::PM_IndicatorWidth));
        box.palette = QApplication::palette();
        box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
        sheet_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    }

    void paintText(QPainter& painter, const QRect& cell, const QTableWidgetItem& item,
                   const QColor& ink) const {
        const QRect room = cell.adjusted(cellMargin, 0, -cellMargin, 0);
        painter.setPen(ink);
        // The alignment is the heading's, so that text and heading line up. Text too wide for the
        // cell ends in an ellipsis.
        painter.drawText(room,
                         sheet_.horizontalHeaderItem(item.column())->textAlignment() | Qt::TextSingleLine,
                         sheet_.fontMetrics().elidedText(item.text(), Qt::ElideRight, room.width()));
    }

    static QRect centred(const QRect& cell, int side) {
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, cell);
    }

    const GridSheet& sheet_;
};

GridSheet::GridSheet(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new Painter(*this));
    setFrameShape(NoFrame);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    // The taller of type and picture decides the line height: with type 14 pixels high it is 16 +
    // 5 = 21.
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height(), pictureSide) + cellMargin);
    horizontalHeader()->setHighlightSections(false);
    // This signal comes for the sheet's own resizing too, which isStretchingNow_ tells apart. Any
    // other change to the stretching column's width ends its stretching, so that stretchColumn()
    // does not overwrite it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == stretching_ && !isStretchingNow_)
            stretching_ = -1;
    });
}

void GridSheet::addColumn(const Column& column) {
    const Column::Traits& traits = column.traits();
    const int place = columnCount();
    auto* heading = new QTableWidgetItem(toQt(traits.heading));
    const Qt::Alignment side = traits.isRightAligned ? Qt::AlignRight : Qt::AlignLeft;
    heading->setTextAlignment(Qt::AlignVCenter | (column.hasText() ? side : Qt::AlignHCenter));
    setColumnCount(place + 1);
    setHorizontalHeaderItem(place, heading);

    // Codes are in capitals, and a short one may have none but wide ones; in a long text they even out.
    const int letters =
        traits.width * fontMetrics().horizontalAdvance('X') + fontMetrics().horizontalAdvance('W');
    // The size hint measures the heading item, so the column and its heading must already be in
    // place.
    const int headingWidth = horizontalHeader()->sectionSizeHint(place);
    if (traits.defaultWidth > 0) {
        setColumnWidth(
            place, std::max(static_cast<int>(std::lround(traits.defaultWidth * keptScale())), headingWidth));
        // A column with a default width never becomes the stretching one.
        return;
    }
    // With a width of 10, an X of 8 pixels and a W of 11, letters is 91 and the column 101 wide,
    // unless the heading needs more. If it stretches, it may shrink to 54. The width is set before
    // stretching_, or the resize handler would cancel the stretching at once.
    setColumnWidth(place, std::max(letters + 2 * cellMargin, headingWidth));
    if (traits.stretches) {
        stretching_ = place;
        stretchingMinimum_ = std::max(static_cast<int>(letters * leastStretch), headingWidth);
    }
}

void GridSheet::setHeading(int column, const std::string& heading) {
    horizontalHeaderItem(column)->setText(toQt(heading));
    // A longer heading widens the column, but a shorter one does not narrow it.
    setColumnWidth(column, std::max(columnWidth(column), horizontalHeader()->sectionSizeHint(column)));
    stretchColumn();
}

void GridSheet::setColumnVisible(int column, bool visible) {
    setColumnHidden(column, !visible);
    stretchColumn();
}

void GridSheet::markHeading(int column, bool marked) {
    horizontalHeaderItem(column)->setForeground(marked ? Qt::blue : Qt::black);
}

void GridSheet::showCell(int line, int column, const Cell& cell, Colour background) {
    auto* item = new QTableWidgetItem(toQt(cell.text));
    item->setBackground(QColor(background.red, background.green, background.blue));
    // The check state is set only for a cell that has a tick, since the painter takes its mere
    // presence as the sign of a tick box.
    if (cell.tick)
        item->setCheckState(*cell.tick ? Qt::Checked : Qt::Unchecked);
    if (cell.picture) {
        // Each picture is rendered once, on first use, and its icon is shared by all later cells.
        auto [icon, isNew] = icons_.try_emplace(*cell.picture);
        if (isNew)
            icon->second = iconFor(*cell.picture);
        item->setIcon(icon->second);
        item->setData(Qt::UserRole, static_cast<int>(*cell.picture));
    }
    // The table takes ownership of the item and deletes the one it replaces.
    setItem(line, column, item);
}

void GridSheet::highlight(int line, int column) {
    line_ = line;
    column_ = column;
    // The whole viewport is repainted, as the line that loses the highlight changes along with the
    // one that gains it.
    viewport()->update();
}

QSize GridSheet::sizeFor(int lines) const {
    return {horizontalHeader()->length(),
            horizontalHeader()->sizeHint().height() + lines * verticalHeader()->defaultSectionSize()};
}

int GridSheet::linesThatFit() const {
    // Only whole lines count: 100 pixels at 21 a line give 4. The result is 0 when not even one
    // fits.
    return viewport()->height() / verticalHeader()->defaultSectionSize();
}

QRect GridSheet::cellRect(int line, int column) const {
    return visualRect(model()->index(line, column));
}

void GridSheet::bringIntoView(int column) {
    scrollTo(model()->index(0, column));
}

int GridSheet::keptWidth(int column) const {
    return static_cast<int>(std::lround(columnWidth(column) / keptScale()));
}

void GridSheet::setKeptWidth(int column, int width) {
    // At type 15 pixels high the scale is 1.25, so a kept width of 80 becomes 100 on the screen,
    // and keptWidth() gives 80 back. The lower limit of 1 keeps the column from vanishing.
    setColumnWidth(column, std::max(1, static_cast<int>(std::lround(width * keptScale()))));
}

double GridSheet::keptScale() const {
    // QFontInfo gives pixels even for a font set in points. The lower limit of 1 keeps the scale
    // above zero, because keptWidth() divides by it.
    return std::max(1, QFontInfo(font()).pixelSize()) / keptTypePixels;
}

void GridSheet::stretchColumn() {
    if (stretching_ < 0)
        return;
    const QScopedValueRollback stretchingNow(isStretchingNow_, true);
    const int others = horizontalHeader()->length() - columnWidth(stretching_);
    // In a viewport of 500 with 420 taken by the others, the column gets 80. With 470 taken, a
    // minimum of 54 wins over the 30 left, and the sheet becomes wider than its viewport.
    setColumnWidth(stretching_, std::max(viewport()->width() - others, stretchingMinimum_));
}

} // namespace korlith::forms
