/*
 * Gathers the screens of eight subsystems into the one Screens object that the caller passes in,
 * so that the program's entry point makes a single call before it creates its session.
 */
#include "app/wiring/program_screens.h"

#include "companies/screens.h"
#include "exchange/screens.h"
#include "issue/screens.h"
#include "maintenance/screens.h"
#include "projects/screens.h"
#include "register/screens.h"
#include "reports/screens.h"
#include "transmittals/screens.h"

namespace korlith {

void addProgramScreens(Screens& screens) {
    projects::addScreens(screens);
    companies::addScreens(screens);
    documents::addScreens(screens);
    transmittals::addScreens(screens);
    issue::addScreens(screens);
    reports::addScreens(screens);
    exchange::addScreens(screens);
    maintenance::addScreens(screens);
}

} // namespace korlith
