#pragma once

#include "platform/forms/control.h"

#include <string>
#include <vector>

namespace korlith::forms {

/// A small picture of lines and rectangles, drawn in the order given, for a Picture to show. Places are
/// pixels counted from the top left; a rectangle is named by its corner pixels, which it includes.
class Drawing {
public:
    Drawing(int width, int height, Colour background);

    /// Lines `thickness` pixels wide.
    Drawing& line(int x1, int y1, int x2, int y2, Colour colour, int thickness = 1);
    Drawing& outline(int left, int top, int right, int bottom, Colour colour);
    Drawing& fill(int left, int top, int right, int bottom, Colour colour);

    /// The bytes of a PNG file.
    std::string png() const;

private:
    enum class Shape { Line, Outline, Fill };
    struct Mark {
        Shape shape;
        int x1, y1, x2, y2;
        Colour colour;
        int thickness;
    };

    Drawing& add(Mark mark);

    int width_, height_;
    Colour background_;
    std::vector<Mark> marks_;
};

} // namespace korlith::forms
