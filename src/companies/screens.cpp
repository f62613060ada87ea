#include "companies/screens.h"

#include "companies/forms/company_import_form.h"
#include "companies/forms/company_register_form.h"

namespace korlith::companies {

void addScreens(Screens& screens) {
    screens.add(Screen::COMPANY, [](Session& session) { CompanyRegisterForm(session).run(); });
    screens.add(Screen::IMPORTCOMPANIES, [](Session& session) { CompanyImportForm(session).run(); });
}

} // namespace korlith::companies
