#pragma once

#include "core/screens.h"

namespace korlith::exchange {

void addScreens(Screens& screens);

} // namespace korlith::exchange
