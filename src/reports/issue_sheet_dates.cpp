/*
 * Works out the starting dates of weeks and months and puts a period into words. prevMonday and
 * prevMonth find the start of the current period, and lastMonday and lastMonth step one day back
 * from it and apply them again. periodTitle compares a date with these starts and falls back on
 * dtol for any other date.
 */
#include "reports/issue_sheet_dates.h"

#include "platform/base/text.h"

#include <array>

namespace korlith::reports {

Date prevMonday(Date date) {
    if (date.empty())
        return date;
    // weekday() counts from Sunday, so Sunday goes back six days.
    return date - (date.weekday() + 6) % 7;
}

Date lastMonday(Date date) {
    // The day before this week's Monday is a Sunday, whose own Monday opens the week before.
    return prevMonday(prevMonday(date) - 1);
}

Date prevMonth(Date date) {
    if (date.empty())
        return date;
    return {date.year(), date.month(), 1};
}

Date lastMonth(Date date) {
    // From any day in January this passes through 31 December, so the year changes by itself.
    return prevMonth(prevMonth(date) - 1);
}

std::string dtol(Date date, std::string_view empty) {
    static constexpr std::array<const char*, 12> months{"January",   "February", "March",    "April",
                                                        "May",       "June",     "July",     "August",
                                                        "September", "October",  "November", "December"};
    std::string text(empty);
    if (!date.empty())
        text =
            padLeft(date.day(), 2, '0') + " " + months[date.month() - 1] + " " + std::to_string(date.year());
    // 17 characters fit the longest date, such as "05 September 2026"; "05 March 2026" gets 4
    // blanks. A longer `empty` text is cut.
    return padRight(text.substr(0, 17), 17);
}

std::string periodTitle(Date issuedSince, Date today) {
    if (issuedSince.empty())
        return {};
    // The order of the tests decides when starts coincide: on a Monday, today's date is also the
    // start of the week and reads "Today"; a Monday that is the 1st reads "This Week" later in
    // that week.
    if (issuedSince == today)
        return "Documents Issued Today";
    if (issuedSince == prevMonday(today))
        return "Documents Issued This Week";
    if (issuedSince == lastMonday(today))
        return "Documents Issued Since Last Week";
    if (issuedSince == prevMonth(today))
        return "Documents Issued This Month";
    if (issuedSince == lastMonth(today))
        return "Documents Issued Since Last Month";
    // dtol pads its answer, so this title can end in blanks.
    return "Documents Issued Since : " + dtol(issuedSince);
}

} // namespace korlith::reports
