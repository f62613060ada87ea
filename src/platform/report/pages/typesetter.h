#pragma once

#include "platform/report/pages/drawing.h"
#include "platform/report/qt/typeface.h"

namespace korlith::report {

/// Sets a text within `width`: wrapped, shrunk, elided or rotated as the style says. A blank text takes
/// one line.
Drawing typeset(std::string_view text, const Style& style, double width, const Typeface& typeface);

/// How far from the start something lies that leaves `spare` of its room unused.
double offset(Alignment alignment, double spare);

} // namespace korlith::report
