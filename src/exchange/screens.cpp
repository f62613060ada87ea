#include "exchange/screens.h"

namespace korlith::exchange {

void addScreens(Screens&) {}

} // namespace korlith::exchange
