/*
 * Draws one sheet, centred when there is room and scrollable when there is not. The scale comes
 * from the width of the viewport and the zoom steps, the sheet's size from the scale, and the
 * scroll ranges from the sheet's size. A change of zoom or of the view's size therefore has to
 * pass through fitScrollBars().
 */
#include "platform/report/qt/page_view.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace korlith::report {
namespace {

constexpr int surround = 12;
constexpr int mostZoomSteps = 5;
constexpr double zoomFactor = 1.25;
/// In pixels to the millimetre: a little over life size on an ordinary screen.
constexpr double largestFittedScale = 4.4;

} // namespace

PageView::PageView(const Paper& paper, const Typeface& typeface) : paper_(paper), typeface_(typeface) {
    // The scale depends on the viewport's width, so a bar that came and went would change the very
    // size that decides whether it is needed.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setSingleStep(40);
}

void PageView::setPage(Drawing page) {
    page_ = std::move(page);
    viewport()->update();
}

void PageView::scrollToTop() {
    verticalScrollBar()->setValue(0);
}

void PageView::zoom(int steps) {
    if (!canZoom(steps))
        return;
    zoomSteps_ += steps;
    fitScrollBars();
    viewport()->update();
}

bool PageView::canZoom(int steps) const {
    return std::abs(zoomSteps_ + steps) <= mostZoomSteps;
}

QSize PageView::sizeHint() const {
    return {1100, 580};
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::darkGray);
    // Negative once the sheet is larger than the viewport; the fixed surround then takes over and
    // the scroll bars move the corner.
    const QSize spare = (viewport()->size() - sheetSize()) / 2;
    const QPoint corner(std::max(spare.width(), surround) - horizontalScrollBar()->value(),
                        std::max(spare.height(), surround) - verticalScrollBar()->value());
    painter.fillRect(QRect(corner, sheetSize()), Qt::white);
    painter.translate(corner);
    painter.scale(pixelsPerMillimetre(), pixelsPerMillimetre());
    paintPage(painter, page_, typeface_);
}

void PageView::resizeEvent(QResizeEvent*) {
    fitScrollBars();
}

void PageView::wheelEvent(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    if (!(event->modifiers() & Qt::ControlModifier) || !wheelZoom_ || turn == 0)
        return QAbstractScrollArea::wheelEvent(event);
    wheelZoom_(turn > 0 ? 1 : -1);
    event->accept();
}

double PageView::pixelsPerMillimetre() const {
    // A viewport 864 pixels wide and paper of 210 mm give (864 - 24) / 210 = 4 pixels to the
    // millimetre, and one step of zoom makes that 5.
    const double fitted = (viewport()->width() - 2 * surround) / paper_.width;
    return std::min(fitted, largestFittedScale) * std::pow(zoomFactor, zoomSteps_);
}

QSize PageView::sheetSize() const {
    return (QSizeF(paper_.width, paper_.height) * pixelsPerMillimetre()).toSize();
}

void PageView::fitScrollBars() {
    // The surround counts on both sides. At 5 pixels to the millimetre the sheet above is 1050
    // wide, so 1050 + 24 - 864 = 210 pixels are hidden.
    const QSize hidden = sheetSize() + QSize(2 * surround, 2 * surround) - viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(hidden.width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(hidden.height(), 0));
    verticalScrollBar()->setPageStep(viewport()->height());
}

} // namespace korlith::report
