#pragma once

#include "core/session.h"
#include "reports/report_filters.h"

// The revisions received into the project that pass the filters, newest first within each document, or only
// the latest qualifying revision of each; with the page and the spreadsheet that only this report offers.

namespace korlith::reports {

/// The revisions extracted, in the layout of POPIV: by document, the one received last first.
namespace TMPIV_CURRENT {
inline constexpr table::Order TMPIV{"TMPIV", "MADEBY+CLIENTDRG+NEWESTFIRST(DTOS(DATERECD),DRGNO)+REVNO"};
}

struct CurrentDocumentsRun {
    ReportFilters filters;
    /// Only the latest qualifying revision of each document.
    bool justCurrent = true;
};

/// Makes TMPIV anew in the temp folder and fills it. Answers its number of rows, or nothing when the user
/// stopped the scan. The table is closed when it returns.
std::optional<size_t> extractCurrentDocuments(const Session& session, const CurrentDocumentsRun& run,
                                              const Progress& progress);

/// The file name of the page, in the temp folder.
inline constexpr char currentDocumentsPageName[] = "PRNCDOCS.HTM";
/// The page of TMPIV as the last run left it, with each document's comments when `inclComments`. Under its
/// head it states the project, the `selection` (the filters in words) and the day.
std::string currentDocumentsPage(const Session& session, bool inclComments, std::string_view selection);
/// Writes the page into the temp folder and answers its path. A Refusal when it cannot be written.
std::string writeCurrentDocumentsPage(const Session& session, bool inclComments, std::string_view selection);

} // namespace korlith::reports
