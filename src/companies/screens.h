#pragma once

#include "core/screens.h"

namespace korlith::companies {

void addScreens(Screens& screens);

} // namespace korlith::companies
