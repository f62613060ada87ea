#include "register/screens.h"

namespace korlith::documents {

void addScreens(Screens&) {}

} // namespace korlith::documents
