#pragma once

#include "platform/report/job.h"
#include "platform/sheet/worksheet.h"
#include "reports/forms/report_form.h"

namespace korlith::reports {

// A report of the filter frame is a rule beside reports/report_filters.h that extracts its work tables, a
// layout in layouts/, and one ReportScreen in reportScreens() that names the frame's controls it has and
// calls the rule. The reports menu enables the button of every screen listed there, by its form name.

/// Every report screen of the filter frame.
const std::vector<ReportScreen>& reportScreens();
/// Null when the screen is not built.
const ReportScreen* findReportScreen(std::string_view name);

/// Asks for the spreadsheet file and writes the export table to it in the format, or says that nothing was
/// exported.
void chooseAndExport(Session& session, const table::Table& exported, sheet::Format format,
                     const std::string& startFolder);
/// The saved list as it was last loaded, in the Excel 5 format.
void exportSavedList(Session& session, const table::Table& pickList);

/// Puts out a layout's job for the run's keyword: "PRINTER" after the print dialog, else the preview.
void putOut(const ReportRun& run, const report::Job& job);

} // namespace korlith::reports
