/*
 * Collects shapes and turns them into a PNG. line(), outline() and fill() add marks and paint
 * nothing; png() replays the marks in order on a fresh image, so a later shape covers an earlier
 * one, and leaves them in place for further calls.
 */
#include "platform/forms/drawing.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace korlith::forms {
namespace {

QColor qtColour(Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

} // namespace

Drawing::Drawing(int width, int height, Colour background)
    : width_(width), height_(height), background_(background) {}

Drawing& Drawing::line(int x1, int y1, int x2, int y2, Colour colour, int thickness) {
    return add({Shape::Line, x1, y1, x2, y2, colour, thickness});
}

Drawing& Drawing::outline(int left, int top, int right, int bottom, Colour colour) {
    return add({Shape::Outline, left, top, right, bottom, colour, 1});
}

Drawing& Drawing::fill(int left, int top, int right, int bottom, Colour colour) {
    return add({Shape::Fill, left, top, right, bottom, colour, 1});
}

Drawing& Drawing::add(Mark mark) {
    marks_.push_back(mark);
    return *this;
}

std::string Drawing::png() const {
    QImage image(width_, height_, QImage::Format_RGB32);
    image.fill(qtColour(background_));
    QPainter painter(&image);
    for (const Mark& mark : marks_) {
        switch (mark.shape) {
        case Shape::Line:
            painter.setPen(QPen(qtColour(mark.colour), mark.thickness));
            painter.drawLine(mark.x1, mark.y1, mark.x2, mark.y2);
            break;
        case Shape::Outline:
            // A pen of one pixel runs along the corner pixels.
            painter.setPen(qtColour(mark.colour));
            // With a one-pixel pen, drawRect() covers one pixel more than the width given, so 2 to
            // 5 passes 3 and covers four pixels.
            painter.drawRect(mark.x1, mark.y1, mark.x2 - mark.x1, mark.y2 - mark.y1);
            break;
        case Shape::Fill:
            // fillRect() covers exactly the width given, hence the added one: 2 to 5 passes 4.
            painter.fillRect(mark.x1, mark.y1, mark.x2 - mark.x1 + 1, mark.y2 - mark.y1 + 1,
                             qtColour(mark.colour));
            break;
        }
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace korlith::forms
