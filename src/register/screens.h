/*
 * Declares the single call that adds the register's screens.
 */
#pragma once

#include "core/screens.h"

namespace korlith::documents {

void addScreens(Screens& screens);

} // namespace korlith::documents
