/*
 * Registers two screens, each with a handler that builds its form on the given session and runs
 * it.
 */
#include "reports/screens.h"

#include "reports/forms/issue_sheet_form.h"
#include "reports/forms/reports_menu_form.h"

namespace korlith::reports {

void addScreens(Screens& screens) {
    screens.add(Screen::REPT01, [](Session& session) { ReportsMenuForm(session).run(); });
    screens.add(Screen::DOCUMATRIX, [](Session& session) { IssueSheetForm(session).run(); });
}

} // namespace korlith::reports
