#pragma once

#include "core/screens.h"

namespace korlith {

/// Every subsystem's screens.
void addProgramScreens(Screens& screens);

} // namespace korlith
