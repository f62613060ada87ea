#include "database/csv.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using testing::ElementsAre;

TEST(Csv, AQuoteInsideAValueIsDoubledAndEveryOtherByteStaysAsItWas) {
    EXPECT_EQ(q(""), "\"\"");
    EXPECT_EQ(q("  padded  "), "\"  padded  \"");
    EXPECT_EQ(q("12\" pipe"), "\"12\"\" pipe\"");

    const std::vector<std::string> values = {"A-1", "  1",       "12\" pipe, bent", "\"",
                                             "",    "a,\"b\",c", "\xE9t\xE9",       "tail \""};
    std::string line;
    for (const std::string& value : values)
        line += (line.empty() ? "" : ",") + q(value);
    const std::vector<CsvRow> rows = readCsv(line + "\r\n" + line + "\r\n\r\n\x1A");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].values, values);
    EXPECT_EQ(rows[1].values, values);
    EXPECT_EQ(rows[0][99], "");
}

TEST(Csv, OlderFilesWithUndoubledQuotesAndBareNumbersAreStillRead) {
    const std::vector<CsvRow> rows = readCsv("\"A-1\",\"12\" pipe\",3,\"x\"\n\"open");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_THAT(rows[0].values, ElementsAre("A-1", "12\" pipe", "3", "x"));
    EXPECT_THAT(rows[1].values, ElementsAre("open"));
}

} // namespace
} // namespace korlith::test
