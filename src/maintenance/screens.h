/*
 * Declares the call that enters the maintenance screens in a registry.
 */
#pragma once

#include "core/screens.h"

namespace korlith::maintenance {

void addScreens(Screens& screens);

} // namespace korlith::maintenance
