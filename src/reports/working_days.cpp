#include "reports/working_days.h"

#include "platform/base/text.h"

namespace korlith::reports {
namespace {

constexpr const char* dayNames[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

bool hasWorkingDay(std::string_view inhibitDays) {
    for (const char* name : dayNames)
        if (inhibitDays.find(name) == std::string_view::npos)
            return true;
    return false;
}

} // namespace

bool isWorkingDay(Date date, std::string_view inhibitDays) {
    return inhibitDays.find(dayNames[date.weekday()]) == std::string_view::npos;
}

Date getDate(Date date, int days, std::string_view inhibitDays) {
    if (date.empty() || days <= 0)
        return date;
    // A week that is all rest days would never reach the due date; the settings screen refuses to store
    // one, but a project may still hold it.
    if (!hasWorkingDay(inhibitDays))
        return date + days;
    for (int counted = 0; counted < days;) {
        date = date + 1;
        if (isWorkingDay(date, inhibitDays))
            ++counted;
    }
    return date;
}

int workDays(Date first, Date second) {
    if (first.empty() || second.empty())
        return 0;
    return first < second ? second - first : first - second;
}

std::string lateDays(int days, Date received, Date issued, Date today, std::string_view inhibitDays) {
    if (issued.empty())
        issued = today;
    const Date due = getDate(received, days, inhibitDays);
    if (issued <= due)
        return {};
    const int late = workDays(issued, due);
    return (late > 999 ? std::string("***") : padLeft(late, 3)) + " Days";
}

} // namespace korlith::reports
