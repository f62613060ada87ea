#pragma once

#include "core/session.h"
#include "platform/report/job.h"
#include "reports/report_filters.h"

namespace korlith::reports {

/// A run of the installation's layout over `rows`, given what every report of the filter frame states: the
/// filters as FILTERS (in words), SUBTITLE, FROMKEY and TOKEY, DATERECD and TODATERECD, ISSUDATE and
/// TOISSUDATE, DRGRESE, DRGRESEOUT and DRGRETE, the number of rows as RECNOS, and the look-ups
/// GETTITLEBYDRGNO(MADEBY, CLIENTDRG), GETLREVBYDRGNO(MADEBY, CLIENTDRG), GETCOMMENTSBYDRGNO(MADEBY,
/// CLIENTDRG) (decoded), GETDESCBYREF(LIST, CODE), GETDATERECDBYDOCNO(DRGNO), GETSTATUSBYDOCNO(DRGNO) and
/// ISSUETYPE(FSCOPIES, FULLSIZE, SDCOPIES, SHOTDOWN, DRGRESE).
report::Job filteredReportJob(const Session& session, const ReportFilters& filters, std::string_view layout,
                              table::Cursor rows, size_t count);

} // namespace korlith::reports
