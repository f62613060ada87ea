/*
 * Declares the function that registers this module's screens.
 */
#pragma once

#include "core/screens.h"

namespace korlith::transmittals {

void addScreens(Screens& screens);

} // namespace korlith::transmittals
