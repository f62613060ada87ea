/*
 * Declares the call that registers the issue screens.
 */
#pragma once

#include "core/screens.h"

namespace korlith::issue {

void addScreens(Screens& screens);

} // namespace korlith::issue
