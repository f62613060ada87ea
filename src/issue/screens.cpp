#include "issue/screens.h"

namespace korlith::issue {

void addScreens(Screens&) {}

} // namespace korlith::issue
