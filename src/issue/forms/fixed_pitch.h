#pragma once

#include "platform/forms/boxes.h"

namespace korlith::issue {

/// Shows the box's text in a fixed-pitch font without folding its lines, room for `columns` by `lines`, so
/// that the fields of a list stand in columns.
forms::EditBox& inFixedPitch(forms::EditBox& box, int columns, int lines);

} // namespace korlith::issue
