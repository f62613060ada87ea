#pragma once

#include "reports/forms/report_form.h"

// The reports of who has had, or has not had, which revision: each a screen of the filter frame.

namespace korlith::reports {

/// PRNCDIST: the revisions issued, with their recipients.
ReportScreen documentDistributionScreen();
/// PRNNOISS: the revisions not issued, or not issued on time.
ReportScreen documentsNotIssuedScreen();
/// PRNEXCPT: the revisions never sent to one company.
ReportScreen distributionExceptionsScreen();

} // namespace korlith::reports
