#include "issue/screens.h"

#include "issue/forms/issue_criteria_form.h"

namespace korlith::issue {

void addScreens(Screens& screens) {
    screens.add(Screen::ISSUCRIT, [](Session& session) { IssueCriteriaForm(session).run(); });
}

} // namespace korlith::issue
