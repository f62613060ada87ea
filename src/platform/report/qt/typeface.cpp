/*
 * Measures and draws text with four faces made once at a fixed size, then scaled to the font's
 * size in millimetres. The widths are tabled for each character code, so measuring needs no call
 * to Qt.
 */
#include "platform/report/qt/typeface.h"

#include "platform/base/text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace korlith::report {
namespace {

/// Fonts are made at one size and scaled, since Qt knows only whole pixel sizes.
constexpr int madeSize = 100;
constexpr double lineSpacing = 1.2;
/// Where the baseline lies in a line, from its top.
constexpr double baseline = 0.78;

double millimetres(const Font& font) {
    // A point is 1/72 inch, so 12 points are about 4.23 mm.
    return font.points * 25.4 / 72;
}

} // namespace

Typeface::Typeface()
    : faces_{makeFace(false, false), makeFace(false, true), makeFace(true, false), makeFace(true, true)} {}

Typeface::Face Typeface::makeFace(bool bold, bool italic) {
    Face face{QFont("Liberation Sans", -1, bold ? QFont::Bold : QFont::Normal, italic)};
    face.font.setPixelSize(madeSize);
    // width() adds up single characters, so kerning and shaping are off; with them the drawn text
    // could differ in length from the measured one.
    face.font.setKerning(false);
    face.font.setHintingPreference(QFont::PreferNoHinting);
    face.font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging | QFont::NoSubpixelAntialias));
    const QFontMetricsF metrics(face.font);
    // Stored as a fraction of the font size. Codes below the space are not measured.
    for (size_t code = ' '; code < face.widths.size(); ++code)
        face.widths[code] = metrics.horizontalAdvance(QString(toUnicode(static_cast<char>(code)))) / madeSize;
    return face;
}

double Typeface::lineHeight(const Font& font) {
    return millimetres(font) * lineSpacing;
}

double Typeface::width(std::string_view text, const Font& font) const {
    const Face& chosen = face(font);
    double width = 0;
    // Read as unsigned, since codes above 127 could otherwise become negative indexes.
    for (const unsigned char character : text)
        width += chosen.widths[character];
    return width * millimetres(font);
}

void Typeface::draw(QPainter& painter, std::string_view text, const Font& font, double height) const {
    const double scale = millimetres(font) / madeSize;
    // drawText() puts the baseline at the origin. The painter stays moved and scaled afterwards,
    // so the caller has to restore its transform, as paintText() does.
    painter.translate(0, height * baseline);
    painter.scale(scale, scale);
    painter.setFont(face(font).font);
    painter.drawText(QPointF(), QString::fromStdString(toUtf8(text)));
}

} // namespace korlith::report
