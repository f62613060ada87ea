#pragma once

#include "platform/report/job.h"
#include "reports/forms/report_form.h"

namespace korlith::reports {

// A report of the filter frame is a rule beside reports/report_filters.h that extracts its work tables, a
// layout in layouts/, and one ReportScreen in reportScreens() that names the frame's controls it has and
// calls the rule. The reports menu enables the button of every screen listed there, by its form name.

/// Every report screen of the filter frame.
const std::vector<ReportScreen>& reportScreens();
/// Null when the screen is not built.
const ReportScreen* findReportScreen(std::string_view name);

/// Puts out a layout's job for the run's keyword: "PRINTER" after the print dialog, else the preview.
void putOut(const ReportRun& run, const report::Job& job);

} // namespace korlith::reports
