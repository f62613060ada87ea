#pragma once

#include "core/session.h"
#include "reports/report_filters.h"

// The received revisions that have never been sent to one company or individual: the gaps in its
// distribution.

namespace korlith::reports {

/// One row per revision reported, an unchanged copy of POPIV, each document's revisions oldest first.
namespace TMPIV_EXCEPT {
inline constexpr table::Order TMPIV{"TMPIV", "MADEBY+CLIENTDRG+DTOS(DATERECD)+DRGNO+REVNO"};
}

struct ExceptionsRun {
    ReportFilters filters;
    /// The company whose missing issues are listed, at its 8 characters.
    std::string recipient;
    /// Only documents whose latest revision itself was not sent.
    bool currentOnly = false;
};

/// Makes TMPIV anew in the temp folder and fills it. Answers its rows, or nothing when the user stopped the
/// scan. The table is closed when it returns.
std::optional<size_t> extractExceptions(const Session& session, const ExceptionsRun& run,
                                        const Progress& progress);

} // namespace korlith::reports
