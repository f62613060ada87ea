#pragma once

#include "core/session.h"
#include "reports/report_filters.h"

// The revisions that nobody has been sent, or that were not sent within a number of working days of their
// receipt.

namespace korlith::reports {

/// One row per revision reported, all of POPIV but RETEDATE, which holds the revision's first issue date
/// (empty when it was never issued).
namespace TMPIV_LATE {
inline constexpr table::Order TMPIV{"TMPIV", "MADEBY+CLIENTDRG+REVNO"};
}

struct NotIssuedRun {
    ReportFilters filters;
    /// Only revisions without any issue line; cleared, those not issued within `noDays`.
    bool notIssued = true;
    /// The working days allowed between receipt and issue.
    int noDays = 1;
    /// Only the last revision reported of each document.
    bool justCurrent = true;
};

/// Makes TMPIS (left empty) and TMPIV anew in the temp folder and fills TMPIV, judging lateness against
/// the clock's today and the project's non-working days. Answers the rows of TMPIV, or nothing when the
/// user stopped the scan. Both tables are closed when it returns.
std::optional<size_t> extractNotIssued(const Session& session, const NotIssuedRun& run,
                                       const Progress& progress);

} // namespace korlith::reports
