#pragma once

#include "platform/report/format/style.h"

#include <QFont>
#include <array>

class QPainter;

namespace korlith::report {

/// Liberation Sans, unhinted and unkerned, so that a text has the same width on screen and on any printer.
/// Lengths are in millimetres.
class Typeface {
public:
    Typeface();

    static double lineHeight(const Font& font);
    double width(std::string_view text, const Font& font) const;
    /// Draws a line of text of this height from the painter's origin, its top left corner.
    void draw(QPainter& painter, std::string_view text, const Font& font, double height) const;

private:
    struct Face {
        QFont font;
        /// Of each character, as a fraction of the font's size.
        std::array<double, 256> widths;
    };

    static Face makeFace(bool bold, bool italic);
    const Face& face(const Font& font) const { return faces_[font.bold * 2 + font.italic]; }

    std::array<Face, 4> faces_;
};

} // namespace korlith::report
