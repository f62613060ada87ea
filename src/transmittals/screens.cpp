/*
 * Ties the screens of this module to the functions that show them. Registering opens nothing; a
 * form is created when its function is called with the session, and lives until run() returns.
 */
#include "transmittals/screens.h"

#include "core/work_tables.h"
#include "transmittals/forms/mail_server_form.h"
#include "transmittals/forms/print_shop_register_form.h"
#include "transmittals/forms/print_shop_texts_form.h"
#include "transmittals/forms/transmittal_output.h"
#include "transmittals/forms/transmittal_register_form.h"

namespace korlith::transmittals {

void addScreens(Screens& screens) {
    screens.add(Screen::TRANSMIT, [](Session& session) {
        // The work table is opened at each showing, so it has to exist by then.
        TransmittalRegisterForm(session, openWorkTable(session, "TMPPICK")).run();
    });
    screens.add(Screen::MAILLOC, [](Session& session) { MailServerForm(session).run(); });
    screens.add(Screen::COPYSHOP, [](Session& session) { PrintShopTextsForm(session).run(); });
    screens.add(Screen::TransmittalPreview,
                [](Session& session) { previewTransmittal(session, session.task.issuRef); });
    screens.add(Screen::PRNTSHOP, [](Session& session) { PrintShopRegisterForm(session).run(); });
}

} // namespace korlith::transmittals
