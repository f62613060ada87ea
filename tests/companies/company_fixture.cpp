#include "companies/company_fixture.h"

#include "database/make_tables.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/locations.h"

#include <filesystem>

namespace korlith::test {

CompanyTest::CompanyTest() {
    createCurrentDatabase(engine, folder);
    session.project.dataLocation = folder;
    session.project.project = "P1";
    session.project.projTitle = "Harbour Bridge";
    session.installation.tempDir = "C:\\TEMP\\";
    files.makeFolder(session.installation.tempDir);
    copyLayouts();
}

void CompanyTest::putCompany(std::string_view nameRef, std::string_view name,
                             const std::function<void(table::Row&)>& more) const {
    table::Row row(POPNM::structure());
    row.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name);
    if (more)
        more(row);
    session.db().popnm().append(row);
}

std::vector<std::string> CompanyTest::readByPeer(std::string_view path,
                                                 const std::vector<std::string>& fields) const {
    const std::string script = R"(
import sys
from dbfread import DBF
for row in DBF(sys.argv[1], encoding="cp1252", char_decode_errors="strict"):
    print("|".join("" if row[name] is None else str(row[name]) for name in sys.argv[2:]))
)";
    std::vector<std::string> arguments = {files.hostPath(path)};
    arguments.insert(arguments.end(), fields.begin(), fields.end());
    std::vector<std::string> rows = split(runPython(script, arguments), '\n');
    std::erase(rows, "");
    return rows;
}

} // namespace korlith::test
