/*
 * Writes worksheets in both Excel formats and reads them back, checking how each kind of value is
 * stored and what is refused. Every test runs once for each format, which write() takes from the
 * parameter. The reader gives a row as one line, with texts in quotes and cells parted by bars.
 */
#include "platform/sheet/worksheet.h"

#include "support/scratch_home.h"
#include "support/spreadsheet.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using sheet::Format;

class Worksheets : public testing::TestWithParam<Format> {
protected:
    void write(const sheet::Worksheet& sheet) { writeWorksheet(home.files, path, GetParam(), sheet); }

    ScratchHome home;
    const std::string path = "C:\\List.XLS";
};

TEST_P(Worksheets, KeepEachValueAsItsOwnKind) {
    const std::string longest(255, 'x');
    // Trailing blanks are dropped, a text like a formula stays text, and a row shorter than the
    // headings ends in empty cells. Excel counts a 29 February 1900 that never was, so the day
    // before 1 March 1900 is written as text.
    write({.headings = {"CLIENTDRG", "DATERECD", "COPIES", "ISSUED"},
           .rows = {{"=1+1   ", Date(2024, 2, 29), -3, true},
                    {"007", Date(), 0, false},
                    {" Fa\xE7"
                     "ade \x80",
                     Date(1900, 3, 1)},
                    {"   ", Date(1900, 2, 28), longest}}});

    const Spreadsheet read = readSpreadsheet(home.files, path);
    EXPECT_EQ(read.version, GetParam() == Format::Excel2 ? 2 : 5);
    EXPECT_THAT(read.rows, testing::ElementsAre("'CLIENTDRG'|'DATERECD'|'COPIES'|'ISSUED'",
                                                "'=1+1'|2024-02-29|-3|True", "'007'||0|False",
                                                "' Fa\xE7"
                                                "ade \x80'|1900-03-01||",
                                                "|'28/02/1900'|'" + longest + "'|"));
}

TEST_P(Worksheets, HoldAFullSheetAndRefuseMoreLeavingTheFileAlone) {
    sheet::Worksheet sheet{.headings = {"N"}};
    // With the heading, 16383 numbers fill the 16384 rows of a sheet; one more row, a text of 256
    // characters or a 257th column is refused.
    for (int64_t number = 1; number <= 16383; ++number)
        sheet.rows.push_back({number});
    write(sheet);

    sheet.rows.push_back({16384});
    EXPECT_THROW(write(sheet), Refusal);
    EXPECT_THROW(write({.headings = {"TITLE"}, .rows = {{std::string(256, 'x')}}}), Refusal);
    EXPECT_THROW(write({.headings = std::vector<std::string>(257, "N")}), Refusal);
    home.faults.failAfter(1);
    EXPECT_THROW(write({.headings = {"N"}}), Error);

    // The full sheet must still be there after three refusals and a failed write.
    const Spreadsheet read = readSpreadsheet(home.files, path);
    ASSERT_EQ(read.rows.size(), 16384u);
    EXPECT_EQ(read.rows.back(), "16383");
}

INSTANTIATE_TEST_SUITE_P(Both, Worksheets, testing::Values(Format::Excel2, Format::Excel5),
                         [](const auto& info) { return info.param == Format::Excel2 ? "Excel2" : "Excel5"; });

} // namespace
} // namespace korlith::test
