/*
 * Fills the code lists and reads them back for the tests of their screens. Writing and the first
 * way of reading go through the program's own functions, while readByPeer has Python's dbfread
 * read the POPPM file from its path on the host, so the stored format is also checked by a reader
 * independent of the program.
 */
#include "projects/code_list_fixture.h"

#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/locations.h"

#include <filesystem>

namespace korlith::test {

CodeListTest::CodeListTest() {
    openNewProject(folder, "P1", "Harbour Bridge", session.installation.tempDir);
    copyLayouts();
}

void CodeListTest::putCode(CodeList list, std::string_view code, std::string_view descrip, bool isDefault,
                           std::string_view mappedTo, bool flag) const {
    writeCode(session.db(), {list, code}, [&](table::Row& row) {
        row.set(POPPM::DESCRIP, descrip).set(POPPM::DEFAULT, isDefault).set(POPPM::MAPPEDTO, mappedTo);
        row.set(POPPM::FLAG, flag);
    });
}

std::vector<std::string> CodeListTest::codes(CodeList list) const {
    std::vector<std::string> found;
    for (const table::Cursor& row : codeRows(session.db(), list))
        found.push_back(trimRight(row[POPPM::CODE]) + "|" + row.trimmed(POPPM::DESCRIP) + "|" +
                        row.trimmed(POPPM::MAPPEDTO) + "|" + (row[POPPM::DEFAULT] ? "x" : "") + "|" +
                        (row[POPPM::FLAG] ? "x" : ""));
    return found;
}

std::vector<std::string> CodeListTest::readByPeer() const {
    // Strict decoding makes the script fail on a byte that cp1252 does not define, instead of
    // replacing it.
    const std::string script = R"(
import sys
from dbfread import DBF
for row in DBF(sys.argv[1], encoding="cp1252", char_decode_errors="strict"):
    print("|".join([row["DESIGNATOR"] + row["CODE"], row["DESCRIP"], row["MAPPEDTO"], str(row["DEFAULT"]),
                    str(row["FLAG"]), repr(row["COMMENT"]), repr(row["NOTES"])]))
)";
    std::vector<std::string> rows = split(runPython(script, {files.hostPath(folder + "POPPM.DBF")}), '\n');
    // The printed output ends in a newline, so the split leaves an empty last piece. Without this,
    // an empty table would read as one row.
    std::erase(rows, "");
    return rows;
}

} // namespace korlith::test
