#include "exchange/screens.h"

#include "exchange/forms/export_form.h"
#include "exchange/forms/import_form.h"
#include "exchange/forms/store_settings_form.h"
#include "exchange/forms/upload_runs.h"

namespace korlith::exchange {

void addScreens(Screens& screens) {
    screens.add(Screen::EXPTTRAN, [](Session& session) { ExportForm(session).run(); });
    screens.add(Screen::IMPTTRAN, [](Session& session) { ImportForm(session).run(); });
    screens.add(Screen::TESSIVO, [](Session& session) { StoreSettingsForm(session).run(); });
    screens.add(Screen::RevisionUpload, runRevisionUpload);
    screens.add(Screen::CompanyUpload, runCompanyUpload);
    screens.add(Screen::SizeUpload, runSizeUpload);
}

} // namespace korlith::exchange
