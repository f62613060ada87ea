/*
 * Opens a new project with its layouts for the company tests and appends companies to its
 * register.
 */
#include "companies/company_fixture.h"

#include "database/make_tables.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/locations.h"

#include <filesystem>

namespace korlith::test {

CompanyTest::CompanyTest() {
    openNewProject(folder, "P1", "Harbour Bridge");
    copyLayouts();
}

void CompanyTest::putCompany(std::string_view nameRef, std::string_view name,
                             const std::function<void(table::Row&)>& more) const {
    table::Row row(POPNM::structure());
    row.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name);
    // The callback comes last, so it can also replace the reference or name set above.
    if (more)
        more(row);
    session.db().popnm().append(row);
}

} // namespace korlith::test
