#include "companies/screens.h"

namespace korlith::companies {

void addScreens(Screens&) {}

} // namespace korlith::companies
