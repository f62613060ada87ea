#pragma once

#include "core/session.h"
#include "reports/report_filters.h"

// Who has had which revision: the revisions with at least one issue line within the filters, each with its
// issue lines.

namespace korlith::reports {

/// One row per selected revision, all of POPIV.
namespace TMPIV_DIST {
inline constexpr table::Order TMPIV{"TMPIV", "MADEBY+CLIENTDRG+REVNO"};
}

/// The issue lines reported, in the layout of POPIS, stored document by document in the order of TMPIV and,
/// within a revision, as the lines were stored. RETEDATE holds the revision's date received and DRGRETE
/// its return status.
namespace TMPIS_DIST {
inline constexpr table::Order TMPIS{"TMPIS", "NAMEREF+MADEBY+CLIENTDRG+REVNO"};
}

struct DistributionRun {
    ReportFilters filters;
    /// Only revisions issued to this company; blanks for any.
    std::string nameRef;
    /// With a company given: every recipient's lines of its revisions, else only its own.
    bool listAll = true;
    /// Only the latest revision of each document that qualifies.
    bool justCurrent = true;
};

/// Makes TMPIS and TMPIV anew in the temp folder and fills them, through TMPIS4: the issue lines that may be
/// reported, in the layout of POPIS and as they were stored. Answers the number of issue lines, or
/// nothing when the user stopped the scan. Both tables are closed when it returns.
std::optional<size_t> extractDistribution(const Session& session, const DistributionRun& run,
                                          const Progress& progress);

} // namespace korlith::reports
