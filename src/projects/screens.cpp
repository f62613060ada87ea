#include "projects/screens.h"

#include "projects/forms/other_utilities_form.h"
#include "projects/forms/project_details_form.h"
#include "projects/forms/project_list_form.h"
#include "projects/forms/project_selection_form.h"

namespace korlith::projects {

void addScreens(Screens& screens) {
    screens.add(Screen::PICKDATA, pickData);
    screens.add(Screen::MENUPROJ, [](Session& session) { ProjectSelectionForm(session).run(); });
    screens.add(Screen::EDITPROJ, [](Session& session) { ProjectDetailsForm(session).run(); });
    screens.add(Screen::OTHUTILS, [](Session& session) { OtherUtilitiesForm(session).run(); });
}

} // namespace korlith::projects
