#include "database/code_lookups.h"
#include "database/csv.h"
#include "database/issue_type.h"
#include "database/text_helpers.h"
#include "project.h"

namespace korlith::test {
namespace {

using testing::ElementsAre;

TEST(EncodeText, LineBreaksAndQuotesBecomeMarksAndComeBack) {
    const std::string typed = "He said \"it's\"\r\nnext line\n100% sure";
    EXPECT_EQ(encodeText(typed), "He said %/Q%it%/L%s%/Q%%/C%%/N%next line%/N%100% sure");
    EXPECT_EQ(uncodeText(encodeText(typed)), typed);
    EXPECT_EQ(uncodeText("a%/c%b%/n%c%/l%d%/q%e"), "a\rb\nc'd\"e");
    EXPECT_EQ(uncodeText("typed %/Q% itself"), "typed \" itself");
    EXPECT_EQ(uncodeText("never encoded"), "never encoded");
}

TEST(WorksOut, StartsEndsAndContainsIgnoreLetterCase) {
    struct Case {
        Match option;
        std::string_view target, searched;
        bool matches;
    };
    const Case cases[] = {
        {Match::Starts, "", "anything", true},   {Match::Ends, "", "", true},
        {Match::Starts, "ab", "ABC", true},      {Match::Starts, "abcd", "ABC", false},
        {Match::Starts, "bc", "ABC", false},     {Match::Ends, "bc", "ABC      ", true},
        {Match::Ends, "ab", "ABC      ", false}, {Match::Contains, "b", "ABC", true},
        {Match::Contains, "x", "ABC", false},    {static_cast<Match>(7), "B", "abc", true},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(worksOut(entry.option, entry.target, entry.searched), entry.matches)
            << static_cast<int>(entry.option) << " " << entry.target << " in " << entry.searched;
}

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

TEST(DosFile, UnsafeCharactersAreReplacedAtTheSameLength) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ARCH    ", "ARCH____"}, {"________", "        "}, {". ,\\/|><", "        "}, {"", ""},
        {"A.B,C", "A_B_C"},       {"C:*?\"x", "C____x"},    {"a\tb\x7F", "a_b_"},      {"Caf\xE9", "Caf\xE9"},
    };
    for (const auto& [text, safe] : cases)
        EXPECT_EQ(dosFile(text), safe) << text;
    EXPECT_EQ(dosFile("A B", '-'), "A-B");
}

TEST(Dates, DayMonthYearTextsAreReadAndWrittenWhateverTheOrder) {
    EXPECT_EQ(btod("31/12/2099"), Date(2099, 12, 31));
    EXPECT_EQ(btod("31/02/2026"), Date());
    EXPECT_EQ(btod("nonsense"), Date());
    EXPECT_EQ(zDate(Date(), DateOrder::DayMonthYear), "");
    EXPECT_EQ(zDate(Date(2026, 3, 4), DateOrder::MonthDayYear), "03/04/2026");
    EXPECT_EQ(dtocb(Date(2026, 3, 4), DateOrder::DayMonthYear), "04/03/26");
    EXPECT_EQ(dtocb(Date(1999, 3, 4), DateOrder::MonthDayYear), "03/04/99");
    EXPECT_EQ(dtocb(Date(), DateOrder::DayMonthYear), "  /  /  ");
}

TEST(AccRej, EachActionHasItsWord) {
    EXPECT_EQ(accRej("A"), "Accepted");
    EXPECT_EQ(accRej("R"), "Rejected");
    EXPECT_EQ(accRej("I"), "Existed Already");
    EXPECT_EQ(accRej(""), "Not Processed");
    EXPECT_EQ(accRej("X"), "Not Processed");
}

TEST_F(ProjectTest, TheIssueTypeTellsTheCopiesAndTheirSizesOrThatTheReasonIsBlind) {
    addCode(CodeList::Reasons, "BL", "Blind", "", true);
    addCode(CodeList::Reasons, "FC", "Construction");
    struct Case {
        Copies copies;
        std::string_view reason, free, fixed;
    };
    const Case cases[] = {
        {{2, "A1", 1, "A3"}, "", "2xA1 & 1xA3", "2xA1 &  1xA3"},
        {{12, "A1", 10, "A3"}, "FC", "12xA1 & 10xA3", "12xA1 & 10xA3"},
        {{0, "A1", 3, "A3"}, "", "3xA3", "3xA3"},
        {{-1, "A0", 2, "A3"}, "", "Or@A0 & 2xA3", "Or@A0 &  2xA3"},
        {{1, "", 0, ""}, "", "1   ", "1x"},
        {{0, "", 0, ""}, "", "", ""},
        {{2, "A1", 0, ""}, "BL", "(Blind)", "(Blind)"},
        {{2, "A1", 0, ""}, "ZZ", "2xA1", "2xA1"},
        {{150, "A1", 0, ""}, "", "150xA1", "150xA1"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.free);
        EXPECT_EQ(issueType(*db, entry.copies, entry.reason), entry.free);
        EXPECT_EQ(issueType(*db, entry.copies, entry.reason, IssueTypeForm::Fixed),
                  POPPM::DESCRIP.padded(entry.fixed).substr(0, 13));
    }
}

} // namespace
} // namespace korlith::test
