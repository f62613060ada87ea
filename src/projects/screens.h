#pragma once

#include "core/screens.h"

namespace korlith::projects {

void addScreens(Screens& screens);

} // namespace korlith::projects
