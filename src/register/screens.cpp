/*
 * Links three screens to the forms that serve them; each form is built when its screen is opened
 * and lives only until its run returns.
 */
#include "register/screens.h"

#include "register/forms/attachment_form.h"
#include "register/forms/number_change_form.h"
#include "register/forms/register_form.h"

namespace korlith::documents {

void addScreens(Screens& screens) {
    screens.add(Screen::DOCUINVT, [](Session& session) { RegisterForm(session).run(); });
    screens.add(Screen::LOCINCOMING, [](Session& session) { IncomingFolderForm(session).run(); });
    screens.add(Screen::CHANDOCS, [](Session& session) { NumberChangeForm(session).run(); });
}

} // namespace korlith::documents
