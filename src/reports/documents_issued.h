#pragma once

#include "core/session.h"
#include "platform/report/job.h"
#include "reports/report_filters.h"

// What one recipient has been sent: the revisions issued to it within the filters, with every issue line
// of theirs to it.

namespace korlith::reports {

/// One row per selected revision, all of POPIV, with the date and recipient's transmittal number of the first
/// issue line that selected it.
namespace TMPIV_SENT {
inline constexpr table::DateField DATESENT{"DATESENT"};
inline constexpr table::TextField SENTTRANS{"SENTTRANS", 10};
inline constexpr table::Order TMPIV{"TMPIV", "MADEBY+CLIENTDRG+REVNO"};
const table::Structure& structure();
} // namespace TMPIV_SENT

/// The issue lines of the selected revisions to the recipient, in the layout of POPIS; RETEDATE holds the
/// revision's date received. By document, the revision received last first, then revision, recipient and
/// issue date.
namespace TMPIS_SENT {
inline constexpr table::Order TMPIS{
    "TMPIS", "MADEBY+CLIENTDRG+NEWESTFIRST(DTOS(RETEDATE),DRGNO)+REVNO+NAMEREF+DTOS(ISSUDATE)"};
}

struct DocumentsIssuedRun {
    ReportFilters filters;
    /// The recipient, at its 8 characters.
    std::string nameRef;
    /// Only the latest revision of each document that was sent to the recipient.
    bool justLatest = true;
};

/// Makes TMPIV and TMPIS anew in the temp folder and fills them. Answers the number of issue lines, or
/// nothing when the user stopped the scan. Both tables are closed when it returns.
std::optional<size_t> extractDocumentsIssued(const Session& session, const DocumentsIssuedRun& run,
                                             const Progress& progress);

/// The layout's run over the lines of TMPIS, given the recipient as NAMEREF and whether only the latest
/// revisions sent are listed as JUSTLATEST besides what every report of the frame is given.
report::Job documentsIssuedJob(const Session& session, const DocumentsIssuedRun& run,
                               const table::Table& lines);

} // namespace korlith::reports
