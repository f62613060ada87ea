#include "database/csv.h"

#include "support/scratch_home.h"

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
    const std::optional<CsvRow> row = readRecord(line);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->values, values);
    EXPECT_EQ((*row)[99], "");
}

TEST(Csv, NoValueWrittenLeavesItsLine) {
    EXPECT_EQ(q("GROUND FLOOR\r\nPLAN\nEAST\rWING\t1\x7F\"2\""),
              "\"GROUND FLOOR PLAN EAST WING 1 \"\"2\"\"\"");
    EXPECT_EQ(q(std::string("A\0B", 3)), "\"A B\"");
}

TEST(Csv, OlderFilesWithUndoubledQuotesAndBareNumbersAreStillRead) {
    const std::optional<CsvRow> row = readRecord("\"A-1\",\"12\" pipe\",3,\"x\"");
    ASSERT_TRUE(row);
    EXPECT_THAT(row->values, ElementsAre("A-1", "12\" pipe", "3", "x"));
    // But a quote left open is the first half of a broken record, and a bare value holding one its second.
    EXPECT_FALSE(readRecord("\"A-2\",\"open"));
    EXPECT_FALSE(readRecord("half\",\"x\""));
}

/// Each record of the file as its values joined by "|", then the lines left out.
std::vector<std::string> readFile(const os::FileSystem& files, const std::string& bytes,
                                  size_t recordWidth = 0) {
    files.write("C:\\LIST.CSV", bytes);
    CsvFile file(files, "C:\\LIST.CSV", recordWidth);
    std::vector<std::string> records;
    CsvRow row;
    while (file.next(row))
        records.push_back(std::to_string(file.lineNumber()) + ":" + row.values.front() + "|" +
                          std::to_string(row.values.size()));
    records.push_back(file.brokenLinesMessage());
    return records;
}

TEST(CsvFile, ReadsRecordsAcrossItsBufferAndLeavesOutEveryLineThatCannotBeAWholeRecord) {
    test::ScratchHome home;
    // Lines enough to fill the buffer many times over, each end split from its line somewhere.
    std::string many;
    for (int line = 1; line <= 20000; ++line)
        many += q("LINE " + std::to_string(line)) + ",\"x\"" +
                (line % 3 == 0   ? "\n"
                 : line % 3 == 1 ? "\r\n"
                                 : "\r");
    const std::vector<std::string> records = readFile(home.files, many + "\x1A");
    ASSERT_EQ(records.size(), 20001u);
    EXPECT_EQ(records[0], "1:LINE 1|2");
    EXPECT_EQ(records[19999], "20000:LINE 20000|2");
    EXPECT_EQ(records.back(), "");

    // The halves of a record broken by a line end, a quote left open at the end of the file, and a line
    // longer than any record, which is passed over without being held.
    const std::string broken = "\"A\",\"B\"\r\n"
                               "\"C\",\"TWO\r\n"
                               "HALVES\",\"D\"\r\n"
                               "\r\n" +
                               std::string(200000, 'x') + "\r\n\"E\",\"F\"\r\n\"G\",\"OPEN";
    EXPECT_THAT(
        readFile(home.files, broken),
        ElementsAre("1:A|2", "6:E|2",
                    "Lines 2, 3, 5 and 7 of C:\\LIST.CSV are not whole records, and nothing of them has "
                    "been read."));
    // In a file whose records have their own width, a part of a line that reads as values of its own is
    // left out too, and so is a narrower heading; a line of more values is read, and leaves the other
    // lines as they are wherever it stands.
    EXPECT_THAT(
        readFile(
            home.files,
            "\"H\"\r\n\"D\",\"E\r\n\"\"F\"\" G\",\"H\"\r\n\"A\",\"B\",\"C\"\r\n\"I\",\"J\",\"K\",\r\n\"L\",\"M\",\"N\"",
            3),
        ElementsAre("4:A|3", "5:I|4", "6:L|3",
                    "Lines 1, 2 and 3 of C:\\LIST.CSV are not whole records, and nothing of them has been "
                    "read."));
    EXPECT_THAT(readFile(home.files, "\"E\",\"F\",\r\n\"A\",\"B\"\r\n\"C\",\"D\"\r\n", 2),
                ElementsAre("1:E|3", "2:A|2", "3:C|2", ""));
}

} // namespace
} // namespace korlith::test
