#pragma once

#include "platform/base/date.h"

#include <string>
#include <string_view>

// Due dates in working days, for the reports of documents not issued on time. The non-working weekdays are
// the project's text of three-letter upper-case names, each followed by a comma ("SAT,SUN,"), or "NONE".

namespace korlith::reports {

/// A day works unless the first three letters of its English name occur in `inhibitDays`.
bool isWorkingDay(Date date, std::string_view inhibitDays);

/// The due date of something received on `date` and allowed `days` working days: `date` itself for 0 days,
/// else the working day on which the allowance runs out. The empty date stays empty. A week without any
/// working day counts every day, so that no due date is ever out of reach.
Date getDate(Date date, int days, std::string_view inhibitDays);

/// The calendar days between two dates, in either order; 0 when either is empty.
int workDays(Date first, Date second);

/// How late an issue on `issued` (today when empty) is for a revision received on `received` and allowed
/// `days` working days: the calendar days past the due date right-aligned in three characters and " Days"
/// ("  2 Days"; "*** Days" from 1000 days on, which three characters cannot hold), or nothing when it is not
/// late.
std::string lateDays(int days, Date received, Date issued, Date today, std::string_view inhibitDays);

} // namespace korlith::reports
