/*
 * Turns SVG drawings from the program's resources into pixmaps and icons. iconFor() maps an Icon
 * to its resource name and has renderDrawing() draw it at three sizes, while other callers can
 * render a drawing of their own directly.
 */
#include "platform/forms/qt/icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace korlith::forms {
namespace {

const char* fileName(Icon icon) {
    // There is no default case, so a compiler can warn when a new Icon lacks its name here.
    switch (icon) {
    case Icon::Add: return "add";
    case Icon::Attach: return "attach";
    case Icon::Bottom: return "bottom";
    case Icon::Close: return "close";
    case Icon::Cross: return "cross";
    case Icon::Delete: return "delete";
    case Icon::Down: return "down";
    case Icon::Edit: return "edit";
    case Icon::First: return "first";
    case Icon::Folder: return "folder";
    case Icon::Help: return "help";
    case Icon::Last: return "last";
    case Icon::Magnifier: return "magnifier";
    case Icon::Mail: return "mail";
    case Icon::Next: return "next";
    case Icon::OlderFile: return "older_file";
    case Icon::Preview: return "preview";
    case Icon::Previous: return "previous";
    case Icon::Print: return "print";
    case Icon::PrintShop: return "print_shop";
    case Icon::Save: return "save";
    case Icon::SpellCheck: return "spell_check";
    case Icon::Spreadsheet: return "spreadsheet";
    case Icon::Tick: return "tick";
    case Icon::Top: return "top";
    case Icon::Up: return "up";
    case Icon::Upload: return "upload";
    case Icon::WebPage: return "web_page";
    case Icon::ZoomIn: return "zoom_in";
    case Icon::ZoomOut: return "zoom_out";
    }
    return "";
}

} // namespace

QIcon iconFor(Icon icon) {
    const QString resource = QString(":/icons/%1.svg").arg(fileName(icon));
    QIcon result;
    // Several sizes let QIcon choose a close one instead of scaling a single picture.
    for (const int side : {16, 24, 48})
        result.addPixmap(renderDrawing(resource, {side, side}));
    return result;
}

QPixmap renderDrawing(const QString& resource, QSize size, qreal pixelRatio) {
    QSvgRenderer drawing(resource);
    const QSize ownSize = drawing.defaultSize();
    // A drawing of 200 by 100 asked to fit 48 by 48 becomes 48 by 24, and at a pixel ratio of 2 it
    // gets 96 by 48 real pixels.
    QPixmap picture((size.isValid() ? ownSize.scaled(size, Qt::KeepAspectRatio) : ownSize) * pixelRatio);
    // A new pixmap has undefined content, so it is cleared before drawing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawing.render(&painter);
    painter.end();
    // Set only after drawing, so that the painter worked in real pixels and filled the whole
    // picture.
    picture.setDevicePixelRatio(pixelRatio);
    return picture;
}

} // namespace korlith::forms
