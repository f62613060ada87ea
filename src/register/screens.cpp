#include "register/screens.h"

#include "register/forms/register_form.h"

namespace korlith::documents {

void addScreens(Screens& screens) {
    screens.add(Screen::DOCUINVT, [](Session& session) { RegisterForm(session).run(); });
}

} // namespace korlith::documents
