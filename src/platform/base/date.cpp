/*
 * Keeps a day as one integer, year * 10000 + month * 100 + day, so that comparing integers follows
 * the calendar and zero can stand for the empty date. The readers take a text apart and leave it
 * to the constructor to decide whether the day exists. Arithmetic goes through std::chrono day
 * counts and back through the same constructor.
 */
#include "platform/base/date.h"

#include "platform/base/text.h"

#include <algorithm>
#include <chrono>

namespace korlith {
namespace {

std::chrono::year_month_day calendarDay(int year, int month, int day) {
    return std::chrono::year(year) / month / day;
}

std::chrono::sys_days daysOf(Date date) {
    return calendarDay(date.year(), date.month(), date.day());
}

bool isNumber(std::string_view text, size_t mostDigits) {
    return !text.empty() && text.size() <= mostDigits &&
           std::ranges::all_of(text, [](char digit) { return digit >= '0' && digit <= '9'; });
}

// Callers check with isNumber first, because leadingNumber would also take a sign or ignore
// trailing text. At most eight digits come in, which fit an int.
int numberOf(std::string_view digits) {
    return static_cast<int>(leadingNumber(digits));
}

} // namespace

Date::Date(int year, int month, int day) {
    // The range is tested before the chrono types are built, as they hold only small values
    // faithfully. ok() then catches days such as 29 February 2023, which leave digits_ at 0.
    const bool inRange = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    if (inRange && calendarDay(year, month, day).ok())
        digits_ = year * 10000 + month * 100 + day;
}

Date Date::fromKey(std::string_view key) {
    if (key.size() != 8 || !isNumber(key, 8))
        return {};
    const int digits = numberOf(key);
    // 20240307 gives 2024, then 202403 % 100 = 3, then 7.
    return {digits / 10000, digits / 100 % 100, digits % 100};
}

Date Date::fromText(std::string_view text, DateOrder order) {
    std::vector<std::string> parts = split(replaceAll(replaceAll(text, "-", "/"), ".", "/"), '/');
    std::ranges::transform(parts, parts.begin(), trim);
    if (parts.size() != 3 || !isNumber(parts[0], 2) || !isNumber(parts[1], 2) || !isNumber(parts[2], 4))
        return {};
    // From here on parts[0] is the day and parts[1] the month, whichever order was typed.
    if (order == DateOrder::MonthDayYear)
        std::swap(parts[0], parts[1]);
    int year = numberOf(parts[2]);
    // The count of digits decides, not the value: "59" is 2059 and "60" is 1960, but "0059" stays
    // the year 59.
    if (parts[2].size() <= 2)
        year += year < 60 ? 2000 : 1900;
    return {year, numberOf(parts[1]), numberOf(parts[0])};
}

int Date::weekday() const {
    return static_cast<int>(std::chrono::weekday(daysOf(*this)).c_encoding());
}

std::string Date::key() const {
    // Zero padding keeps early years at eight characters, which text() relies on when it cuts by
    // position: 1 January of year 1 is "00010101".
    return empty() ? std::string(8, ' ') : padLeft(digits_, 8, '0');
}

std::string Date::text(DateOrder order) const {
    const std::string digits = key();
    const bool dayFirst = order == DateOrder::DayMonthYear;
    return digits.substr(dayFirst ? 6 : 4, 2) + '/' + digits.substr(dayFirst ? 4 : 6, 2) + '/' +
           digits.substr(0, 4);
}

Date Date::operator+(int days) const {
    if (empty())
        return {};
    const std::chrono::year_month_day sum = daysOf(*this) + std::chrono::days(days);
    // A sum outside the years 1 to 9999 becomes the empty date, as with 31 December 9999 plus one
    // day.
    return {int(sum.year()), static_cast<int>(unsigned(sum.month())), static_cast<int>(unsigned(sum.day()))};
}

int Date::operator-(Date earlier) const {
    return empty() || earlier.empty() ? 0 : static_cast<int>((daysOf(*this) - daysOf(earlier)).count());
}

} // namespace korlith
