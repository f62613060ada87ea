#pragma once

#include "platform/sheet/contents.h"

namespace korlith::sheet {

/// The bytes of a file in the format Excel2.
std::string excel2File(const Contents& contents);

} // namespace korlith::sheet
