/*
 * Draws small pictures with Drawing, encodes them as PNG and checks them pixel by pixel. rowsOf
 * decodes the PNG through QImage and turns each pixel into a letter, so an expected picture can be
 * written as strings and a mismatch prints as a picture too. Both tests start the toolkit before
 * they draw.
 */
#include "platform/forms/drawing.h"

#include "support/driver.h"

#include <QImage>
#include <gmock/gmock.h>

namespace korlith::forms {
namespace {

constexpr Colour white{255, 255, 255}, grey{96, 96, 96}, blue{31, 78, 121}, red{200, 0, 0};

/// The picture as rows of letters: "." white, "g" grey, "b" blue, "r" red, "?" any other colour.
std::vector<std::string> rowsOf(const std::string& png) {
    const QImage image = QImage::fromData(QByteArray::fromStdString(png));
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const Colour colour{pixel.red(), pixel.green(), pixel.blue()};
            row += colour == white  ? '.'
                   : colour == grey ? 'g'
                   : colour == blue ? 'b'
                   : colour == red  ? 'r'
                                    : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Drawing, RectanglesTakeInTheirCornerPixelsAndLaterMarksLieOverEarlierOnes) {
    test::startToolkit();
    Drawing drawing(8, 7, white);
    // The order of the calls is what is tested: the blue line first covers rows 1 to 5 of column
    // 5, the fill then covers rows 1 and 2, and the red line, drawn last, replaces the blue pixel
    // at (5, 4). Corner (7, 6) is the last pixel of an 8 by 7 picture.
    drawing.outline(0, 0, 7, 6, grey).line(5, 1, 5, 5, blue).fill(1, 1, 6, 2, blue).line(1, 4, 6, 4, red);
    EXPECT_THAT(rowsOf(drawing.png()), testing::ElementsAre("gggggggg", //
                                                            "gbbbbbbg", //
                                                            "gbbbbbbg", //
                                                            "g....b.g", //
                                                            "grrrrrrg", //
                                                            "g....b.g", //
                                                            "gggggggg"));
}

TEST(Drawing, AThickLineIsThatManyPixelsWide) {
    test::startToolkit();
    for (const int thickness : {1, 2, 3}) {
        const std::vector<std::string> rows =
            rowsOf(Drawing(5, 9, white).line(0, 4, 4, 4, red, thickness).png());
        // For thickness 2, two rows must be wholly red and the other seven wholly white, so a
        // softened edge would fail the counts.
        EXPECT_EQ(std::ranges::count(rows, "rrrrr"), thickness) << thickness;
        EXPECT_EQ(std::ranges::count(rows, "....."), 9 - thickness) << thickness;
    }
}

} // namespace
} // namespace korlith::forms
