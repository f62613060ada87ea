/*
 * Declares the function that registers the report screens.
 */
#pragma once

#include "core/screens.h"

namespace korlith::reports {

void addScreens(Screens& screens);

} // namespace korlith::reports
