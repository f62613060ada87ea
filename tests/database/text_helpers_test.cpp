/*
 * Pins down the small text functions of the database layer with tables of inputs and results:
 * marks for line breaks and quotes, text matching, file names, dates and the words for import
 * actions. Most of these cases need no project, and none opens one.
 */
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
    // Carriage return and line feed each get a mark of their own, and a lone percent sign passes
    // through unchanged.
    EXPECT_EQ(encodeText(typed), "He said %/Q%it%/L%s%/Q%%/C%%/N%next line%/N%100% sure");
    EXPECT_EQ(uncodeText(encodeText(typed)), typed);
    EXPECT_EQ(uncodeText("a%/c%b%/n%c%/l%d%/q%e"), "a\rb\nc'd\"e");
    // A mark that the user typed is not escaped, so it comes back as the character it stands for.
    EXPECT_EQ(uncodeText("typed %/Q% itself"), "typed \" itself");
    EXPECT_EQ(uncodeText("never encoded"), "never encoded");
}

TEST(WorksOut, StartsEndsAndContainsIgnoreLetterCase) {
    struct Case {
        Match option;
        std::string_view target, searched;
        bool matches;
    };
    // Ends looks past trailing blanks, so "bc" ends "ABC      ". An empty target matches, and an
    // option outside the enumeration finds "B" inside "abc", as Contains would.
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

TEST(DosFile, UnsafeCharactersAreReplacedAtTheSameLength) {
    // An unsuitable character becomes an underscore, but a result made up of underscores alone
    // turns into blanks of the same length. Bytes such as E9 stay as they are.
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
    // A day that the month does not have gives the empty date, just as unreadable text does.
    EXPECT_EQ(btod("31/02/2026"), Date());
    EXPECT_EQ(btod("nonsense"), Date());
    EXPECT_EQ(zDate(Date(), DateOrder::DayMonthYear), "");
    EXPECT_EQ(zDate(Date(2026, 3, 4), DateOrder::MonthDayYear), "03/04/2026");
    EXPECT_EQ(dtocb(Date(2026, 3, 4), DateOrder::DayMonthYear), "04/03/26");
    EXPECT_EQ(dtocb(Date(1999, 3, 4), DateOrder::MonthDayYear), "03/04/99");
    // Here an empty date keeps its slashes, whereas `zDate` gives an empty text.
    EXPECT_EQ(dtocb(Date(), DateOrder::DayMonthYear), "  /  /  ");
}

TEST(AccRej, EachActionHasItsWord) {
    EXPECT_EQ(accRej("A"), "Accepted");
    EXPECT_EQ(accRej("R"), "Rejected");
    EXPECT_EQ(accRej("I"), "Existed Already");
    // An empty action and an unknown one share the same word.
    EXPECT_EQ(accRej(""), "Not Processed");
    EXPECT_EQ(accRej("X"), "Not Processed");
}

} // namespace
} // namespace korlith::test
