#include "reports/forms/report_screens.h"

#include "core/work_tables.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "reports/documents_issued.h"
#include "reports/report_layouts.h"

namespace korlith::reports {
namespace {

ReportScreen documentsIssued() {
    return {
        .name = "PRNDOCSISSUED",
        .caption = "Documents Issued Report",
        .heading = "Documents Issued Report",
        .company = CompanyBox{.name = "NameRef", .caption = "List only Documents Issued to:"},
        .parts = {.received = true,
                  .issued = true,
                  .reasonIn = true,
                  .reasonOut = true,
                  .status = true,
                  .numberFilter = Match::Contains,
                  .titleFilter = Match::Contains,
                  .commentsFilter = Match::Contains},
        .latest = OwnCheck{.name = "JustLatest",
                           .caption = "Include Latest Revisions Sent Only",
                           .after = "to the specified recipient"},
        .require =
            [](const ReportRun& run) {
                run.session.task.nameRef = run.company;
                if (isBlank(run.company))
                    throw Refusal("You must specify a recipient for this report", "Recipient Not Specified",
                                  "NameRef");
            },
        .extract =
            [](ReportRun& run) {
                return extractDocumentsIssued(
                    run.session,
                    {.filters = run.filters, .nameRef = run.company, .justLatest = run.checked("JustLatest")},
                    run.progress);
            },
        .output =
            [](ReportRun& run) {
                const table::Table lines = openWorkTable(run.session, "TMPIS");
                report::Job job = filteredReportJob(run.session, run.filters, "PRNDOCSISSUED",
                                                    lines.cursor(TMPIS_SENT::TMPIS), lines.rowCount());
                job.variables["NAMEREF"] = run.company;
                putOut(run, job);
            },
    };
}

} // namespace

const std::vector<ReportScreen>& reportScreens() {
    static const std::vector<ReportScreen> screens = {documentsIssued()};
    return screens;
}

const ReportScreen* findReportScreen(std::string_view name) {
    for (const ReportScreen& screen : reportScreens())
        if (screen.name == name)
            return &screen;
    return nullptr;
}

void putOut(const ReportRun& run, const report::Job& job) {
    if (run.keyword == "PRINTER")
        report::printWithDialog(run.session.desktop, job);
    else
        report::preview(run.session.desktop, job);
}

} // namespace korlith::reports
