#pragma once

#include "platform/report/job.h"
#include "reports/forms/report_form.h"

// The reports of who has had, or has not had, which revision: each a screen of the filter frame.

namespace korlith::reports {

/// PRNCDIST: the revisions issued, with their recipients.
ReportScreen documentDistributionScreen();
/// PRNNOISS: the revisions not issued, or not issued on time.
ReportScreen documentsNotIssuedScreen();
/// PRNEXCPT: the revisions never sent to one company.
ReportScreen distributionExceptionsScreen();

/// The runs of their layouts over the work tables that a run has extracted.
report::Job documentDistributionJob(const ReportRun& run);
report::Job documentsNotIssuedJob(const ReportRun& run);
report::Job distributionExceptionsJob(const ReportRun& run);

} // namespace korlith::reports
