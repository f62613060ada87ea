#include "projects/screens.h"

#include "projects/forms/project_list_form.h"
#include "projects/forms/project_selection_form.h"

namespace korlith::projects {

void addScreens(Screens& screens) {
    screens.add(Screen::PICKDATA, pickData);
    screens.add(Screen::MENUPROJ, [](Session& session) { ProjectSelectionForm(session).run(); });
}

} // namespace korlith::projects
