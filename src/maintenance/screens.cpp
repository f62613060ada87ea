#include "maintenance/screens.h"

namespace korlith::maintenance {

void addScreens(Screens&) {}

} // namespace korlith::maintenance
