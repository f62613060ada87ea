#pragma once

#include "platform/report/format/style.h"

class QImage;

namespace korlith::report {

/// A rectangle of ink, in millimetres from the top left.
struct Mark {
    /// In the order in which they are painted.
    enum class Kind { Fill, Line, Picture, Text };

    Kind kind = Kind::Fill;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Colour colour = 0;
    /// One line.
    std::string text;
    Font font;
    /// The text reads from the bottom up.
    bool rotated = false;
    const QImage* picture = nullptr;

    double bottom() const { return y + height; }
};

/// A page, or a strip that is to go on one.
struct Drawing {
    std::vector<Mark> marks;
    double height = 0;

    /// Lays another drawing over this one, whose height stays.
    void place(Drawing other, double x, double y);
    /// Adds another drawing at the bottom.
    void append(Drawing other);
    /// Makes everything smaller, if need be, to take no more than this height.
    void squeezeInto(double room);
};

struct Slice {
    Drawing drawing;
    /// Where the next slice begins.
    double end = 0;
};

/// As much of `whole` after `start` as fits in `room`, and always something. No line of text and no
/// picture is cut: each goes into the slice in which it ends.
Slice slice(const Drawing& whole, double start, double room);

} // namespace korlith::report
