/*
 * Fills the screen registry with this namespace's screens, tying each identifier to a callable
 * that takes the session. A form is built only when its callable is invoked, runs, and is
 * destroyed as that call ends, so no form state lasts from one opening to the next.
 */
#include "maintenance/screens.h"

#include "maintenance/forms/back_up_form.h"
#include "maintenance/forms/back_up_warning_form.h"
#include "maintenance/forms/base_data_form.h"
#include "maintenance/forms/update_forms.h"
#include "maintenance/forms/zip_location_form.h"

namespace korlith::maintenance {

void addScreens(Screens& screens) {
    // BACKUP and RESTORE share one form class, as EXPTDATA and IMPTDATA do below; the second
    // argument alone sets the direction.
    screens.add(Screen::BACKUP, [](Session& session) { BackUpForm(session, Copying::BackUp).run(); });
    screens.add(Screen::RESTORE, [](Session& session) { BackUpForm(session, Copying::Restore).run(); });
    screens.add(Screen::WARNBACK, [](Session& session) { BackUpNotDoneForm(session).run(); });
    screens.add(Screen::EXPTDATA, [](Session& session) { BaseDataForm(session, BaseDataWay::Export).run(); });
    screens.add(Screen::IMPTDATA, [](Session& session) { BaseDataForm(session, BaseDataWay::Import).run(); });
    screens.add(Screen::CHECKUPDATELOCATION, [](Session& session) { UpdateLocationForm(session).run(); });
    screens.add(Screen::ONLINEUPDATE, [](Session& session) { OnlineUpdateForm(session).run(); });
    screens.add(Screen::SYSTEMUPDATES, [](Session& session) { SystemUpdatesForm(session).run(); });
    screens.add(Screen::ModificationHistory, showModificationHistory);
    screens.add(Screen::ZIPLOC, [](Session& session) { ZipLocationForm(session).run(); });
}

} // namespace korlith::maintenance
