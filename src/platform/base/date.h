#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace korlith {

/// How dates are shown and typed.
enum class DateOrder { DayMonthYear, MonthDayYear };

/// A day of the years 1 to 9999, or the empty date, which comes before every other.
class Date {
public:
    Date() = default;
    /// The empty date when there is no such day.
    Date(int year, int month, int day);

    /// Reads yyyymmdd; anything else is the empty date.
    static Date fromKey(std::string_view key);
    /// Reads three numbers separated by '/', '-' or '.'. A year of one or two digits lies in 1960 to 2059.
    /// A text that names no day is the empty date.
    static Date fromText(std::string_view text, DateOrder order);

    bool empty() const { return digits_ == 0; }
    int year() const { return digits_ / 10000; }
    int month() const { return digits_ / 100 % 100; }
    int day() const { return digits_ % 100; }
    /// 0 for Sunday to 6 for Saturday.
    int weekday() const;

    /// yyyymmdd, as tables and keys hold it; eight blanks for the empty date.
    std::string key() const;
    /// Ten characters with a four-digit year; blanks around the two slashes for the empty date.
    std::string text(DateOrder order) const;

    /// The empty date stays empty.
    Date operator+(int days) const;
    Date operator-(int days) const { return *this + -days; }
    /// The days from `earlier` to this date; 0 when either is empty.
    int operator-(Date earlier) const;
    auto operator<=>(const Date&) const = default;

private:
    int digits_ = 0;
};

} // namespace korlith
