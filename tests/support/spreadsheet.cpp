/*
 * Runs a short Python script on a spreadsheet and splits what it prints: the first line is the
 * version, the others are the rows.
 */
#include "support/spreadsheet.h"

#include "platform/base/text.h"
#include "support/child_process.h"

namespace korlith::test {
namespace {

// Whatever xlrd logs fails the script, so a file read with complaints does not pass. Its version
// has a second digit, which the division drops: 50 prints as 5, 21 as 2.
constexpr char reader[] = R"(
import io, sys, xlrd
complaints = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], logfile=complaints)
assert not complaints.getvalue(), complaints.getvalue()
shown = {xlrd.XL_CELL_EMPTY: str,
         xlrd.XL_CELL_TEXT: "'{}'".format,
         xlrd.XL_CELL_NUMBER: "{:.15g}".format,
         xlrd.XL_CELL_BOOLEAN: lambda value: str(bool(value)),
         xlrd.XL_CELL_DATE: lambda value: str(xlrd.xldate_as_datetime(value, book.datemode).date())}
sys.stdout.reconfigure(encoding="cp1252")
print(book.biff_version // 10)
for row in book.sheet_by_index(0).get_rows():
    print("|".join(shown[cell.ctype](cell.value) for cell in row))
)";

} // namespace

Spreadsheet readSpreadsheet(const os::FileSystem& files, const std::string& path) {
    const std::vector<std::string> lines = splitLines(runPython(reader, {files.hostPath(path)}));
    // Without a first line `at(0)` throws, so a reader that printed nothing cannot pass for an
    // empty sheet.
    return {std::stoi(lines.at(0)), {lines.begin() + 1, lines.end()}};
}

} // namespace korlith::test
