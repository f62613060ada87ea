#include "reports/screens.h"

namespace korlith::reports {

void addScreens(Screens&) {}

} // namespace korlith::reports
