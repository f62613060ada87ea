#include "projects/screens.h"

namespace korlith::projects {

void addScreens(Screens&) {}

} // namespace korlith::projects
