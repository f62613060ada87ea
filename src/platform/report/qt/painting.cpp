/*
 * Paints the marks of a page in millimetres, on a screen or on a paged device. paintPages() sets
 * the scale from the device's resolution and fetches the pages from the printout one by one, and
 * paintPage() then draws each in layers. The helpers that change the painter's transform put it
 * back, so every mark starts from the page's own coordinates.
 */
#include "platform/report/qt/painting.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace korlith::report {
namespace {

void paintText(QPainter& painter, const Mark& mark, const Typeface& typeface) {
    const QTransform page = painter.transform();
    painter.setPen(QColor(mark.colour));
    // Rotated text starts at the lower left corner and runs upwards, so the mark's width becomes
    // the height of its line.
    painter.translate(mark.x, mark.rotated ? mark.bottom() : mark.y);
    if (mark.rotated)
        painter.rotate(-90);
    typeface.draw(painter, mark.text, mark.font, mark.rotated ? mark.width : mark.height);
    painter.setTransform(page);
}

/// Covers whole pixels, at least one each way, so that on a screen lines are even and fills meet.
void paintArea(QPainter& painter, const QRectF& area, Colour colour) {
    const QTransform page = painter.transform();
    const QRectF exact = page.mapRect(area);
    // QRect includes its last pixel, hence the 1 taken off. An area from 10.2 to 20.4 covers
    // pixels 10 to 19, and a neighbour that starts at 20.4 begins at pixel 20, with neither gap
    // nor overlap.
    QRect pixels(exact.topLeft().toPoint(), exact.bottomRight().toPoint() - QPoint(1, 1));
    if (exact.width() < 1.5)
        pixels.setRect(qFloor(exact.center().x()), pixels.y(), 1, pixels.height());
    if (exact.height() < 1.5)
        pixels.setRect(pixels.x(), qFloor(exact.center().y()), pixels.width(), 1);
    painter.resetTransform();
    painter.fillRect(pixels, QColor(colour));
    painter.setTransform(page);
}

void paintMark(QPainter& painter, const Mark& mark, const Typeface& typeface) {
    const QRectF area(mark.x, mark.y, mark.width, mark.height);
    if (area.isEmpty())
        return;
    if (mark.kind == Mark::Kind::Text)
        paintText(painter, mark, typeface);
    else if (mark.kind == Mark::Kind::Picture)
        painter.drawImage(area, *mark.picture);
    else
        paintArea(painter, area, mark.colour);
}

/// Pages are drawn true to size, unless the printer's paper is too small for them.
double scaleToFit(const Paper& paper, const QPagedPaintDevice& device) {
    const QSizeF sheet = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Paper of 210 by 297 mm on a sheet of 216 by 279 mm gives 279 / 297, about 0.94. A shortfall
    // of up to one per cent counts as a fit and leaves the size true.
    const double scale = std::min(sheet.width() / paper.width, sheet.height() / paper.height);
    return scale < 0.99 ? scale : 1;
}

} // namespace

void paintPage(QPainter& painter, const Drawing& page, const Typeface& typeface) {
    using enum Mark::Kind;
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    // The order of kinds keeps text above pictures, lines and fills, whatever the order of the
    // marks; within a kind the later mark lies on top.
    for (const Mark::Kind kind : {Fill, Line, Picture, Text})
        for (const Mark& mark : page.marks)
            if (mark.kind == kind)
                paintMark(painter, mark, typeface);
}

QPageLayout pageLayout(const Paper& paper) {
    // QPageSize is given the upright size and the orientation turns it: 297 by 210 becomes 210 by
    // 297, Landscape.
    const QSizeF upright(std::min(paper.width, paper.height), std::max(paper.width, paper.height));
    return {QPageSize(upright, QPageSize::Millimeter),
            paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

bool paintPages(QPagedPaintDevice& device, Printout& printout, PageRange range, int copies) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Dividing by 25.4 turns dots per inch into dots per millimetre, about 23.6 at 600 dpi.
    const double scale = scaleToFit(printout.design().paper, device) / 25.4;
    painter.scale(device.logicalDpiX() * scale, device.logicalDpiY() * scale);
    bool isFirst = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int number = range.first; range.last == 0 || number <= range.last; ++number) {
            const std::optional<Drawing> page = printout.page(number);
            if (!page)
                break;
            // begin() has already opened the first page, so newPage() comes before each later one,
            // including the first page of a further copy.
            if (!std::exchange(isFirst, false) && !device.newPage())
                return false;
            paintPage(painter, *page, printout.typeface());
        }
    }
    return painter.end();
}

} // namespace korlith::report
