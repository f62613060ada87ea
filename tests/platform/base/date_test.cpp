/*
 * Checks reading, showing and counting of dates, with the empty date as the answer to whatever
 * names no real day. Fixed cases cover the edges of the format and the calendar, and a walk over
 * every day from 1959 to 2060 checks that text and key read back to the date they came from. The
 * order of day and month is passed to each call that reads or shows text, so the same text can
 * name two dates.
 */
#include "platform/base/date.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

constexpr DateOrder british = DateOrder::DayMonthYear, us = DateOrder::MonthDayYear;

// A year of one or two digits falls in 1960 to 2059: 59 gives 2059, 60 gives 1960 and 5 gives
// 2005. Separators may be slashes, dashes or dots, and blanks may stand for leading zeros.
TEST(Dates, areReadInEitherOrderWithTwoDigitYearsIn1960To2059) {
    const struct {
        std::string_view text;
        DateOrder order;
        Date date;
    } cases[] = {
        {"07/03/2024", british, {2024, 3, 7}},  {"07/03/2024", us, {2024, 7, 3}},
        {"12/31/1999", us, {1999, 12, 31}},     {" 7/ 3/2024", british, {2024, 3, 7}},
        {"7-3-24", british, {2024, 3, 7}},      {"7.3.59", british, {2059, 3, 7}},
        {"7/3/60", british, {1960, 3, 7}},      {"31/12/99", british, {1999, 12, 31}},
        {"1/1/00", british, {2000, 1, 1}},      {"1/1/5", british, {2005, 1, 1}},
        {"29/02/2024", british, {2024, 2, 29}}, {"29/02/2000", british, {2000, 2, 29}},
        {"02/29/00", us, {2000, 2, 29}},
    };
    for (const auto& [text, order, date] : cases) {
        // A mistyped expectation such as 30 February would be empty, and would then match a failed
        // reading; this stops that.
        ASSERT_FALSE(date.empty()) << text;
        EXPECT_EQ(Date::fromText(text, order), date) << text;
    }
}

// 1900 was no leap year, being divisible by 100 but not by 400, and 31/12/2024 fails in the
// American order because 31 is read as the month. Missing, extra or trailing characters make the
// whole text invalid.
TEST(Dates, thatNameNoDayAreEmpty) {
    const struct {
        std::string_view text;
        DateOrder order;
    } cases[] = {
        {"29/02/2023", british}, {"29/02/1900", british}, {"31/04/2024", british}, {"00/01/2024", british},
        {"13/13/2024", british}, {"31/12/2024", us},      {"  /  /    ", british}, {"", british},
        {"1/2", british},        {"1/2/3/4", british},    {"aa/bb/cccc", british}, {"1/2/20245", british},
        {"07/03/2024x", us},     {"-7/03/2024", british}, {"7//2024", british},
    };
    for (const auto& [text, order] : cases)
        EXPECT_TRUE(Date::fromText(text, order).empty()) << text;
    EXPECT_TRUE(Date(2023, 2, 29).empty());
    EXPECT_TRUE(Date::fromKey("20230229").empty());
    EXPECT_TRUE(Date::fromKey("        ").empty());
}

TEST(Dates, areShownWithFourDigitYearsAndReadBackInBothOrders) {
    EXPECT_EQ(Date(2024, 3, 7).text(british), "07/03/2024");
    EXPECT_EQ(Date(2024, 3, 7).text(us), "03/07/2024");
    EXPECT_EQ(Date(999, 12, 31).text(british), "31/12/0999");
    // The empty date keeps the width of a full one, ten characters as text and eight as key.
    EXPECT_EQ(Date().text(british), "  /  /    ");
    EXPECT_EQ(Date(2024, 3, 7).key(), "20240307");
    EXPECT_EQ(Date().key(), "        ");

    // The walk starts a year before the two-digit range and ends a year after it, so both ends are
    // crossed.
    for (Date date(1959, 1, 1); date < Date(2061, 1, 1); date = date + 1) {
        for (const DateOrder order : {british, us}) {
            const std::string text = date.text(order);
            ASSERT_EQ(Date::fromText(text, order), date) << text;
            // Cuts the century out: "07/03/2024" becomes "07/03/24". For dates outside the range
            // the result is another year, 1959 giving 2059 and 2060 giving 1960.
            const Date shortened = Date::fromText(text.substr(0, 6) + text.substr(8), order);
            const int year = date.year() % 100 + (date.year() % 100 < 60 ? 2000 : 1900);
            ASSERT_EQ(shortened, Date(year, date.month(), date.day())) << text;
        }
        ASSERT_EQ(Date::fromKey(date.key()), date);
    }
}

TEST(Dates, countDaysAcrossMonthsAndLeapYears) {
    EXPECT_EQ(Date(2024, 2, 28) + 1, Date(2024, 2, 29));
    EXPECT_EQ(Date(2023, 2, 28) + 1, Date(2023, 3, 1));
    EXPECT_EQ(Date(2024, 1, 1) - 1, Date(2023, 12, 31));
    // The span takes in 29 February 2024, hence 366 and not 365.
    EXPECT_EQ(Date(2024, 3, 1) - Date(2023, 3, 1), 366);
    // That day is a Tuesday, which counts as 2.
    EXPECT_EQ(Date(2026, 12, 29).weekday(), 2);
    // Arithmetic on an empty date stays harmless: adding leaves it empty, a difference with it is
    // 0, and it sorts before every real date.
    EXPECT_TRUE((Date() + 1).empty());
    EXPECT_EQ(Date(2024, 3, 1) - Date(), 0);
    EXPECT_LT(Date(), Date(1, 1, 1));
    EXPECT_LT(Date(2023, 12, 31), Date(2024, 1, 1));
}

} // namespace
} // namespace korlith
