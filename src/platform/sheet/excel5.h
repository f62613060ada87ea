#pragma once

#include "platform/sheet/contents.h"

namespace korlith::sheet {

/// The bytes of a file in the format Excel5.
std::string excel5File(const Contents& contents);

} // namespace korlith::sheet
