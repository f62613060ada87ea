#include "support/pictures.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace korlith::test {

std::string logoPicture(int width, int height, std::string_view letters) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(31, 78, 121));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont("Liberation Sans", 40, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter,
                     QString::fromUtf8(letters.data(), qsizetype(letters.size())));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace korlith::test
