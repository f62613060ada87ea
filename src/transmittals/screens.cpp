#include "transmittals/screens.h"

namespace korlith::transmittals {

void addScreens(Screens&) {}

} // namespace korlith::transmittals
