#pragma once

#include "platform/base/date.h"

#include <string>

// The periods that the issue sheet's date buttons fill in, and the words that its heading uses for them.
// Weeks run from Monday to Sunday; none of these depends on the project's date order.

namespace korlith::reports {

/// The Monday on or before `date`.
Date prevMonday(Date date);
/// The Monday of the week before the week of `date`.
Date lastMonday(Date date);
/// The first day of the month of `date`.
Date prevMonth(Date date);
/// The first day of the month before that of `date`.
Date lastMonth(Date date);
/// "05 March 2026" padded with blanks or cut to 17 characters; `empty` (so padded) for the empty date.
std::string dtol(Date date, std::string_view empty = {});
/// The heading's name of the period from `issuedSince` to `today`, as "Documents Issued This Week"; empty
/// when no date is set.
std::string periodTitle(Date issuedSince, Date today);

} // namespace korlith::reports
