/*
 * Describes two reports, the current documents and the documents issued to one recipient, as
 * ReportScreen values and lists them together with three distribution reports. It also holds the
 * output steps that the report forms share. A screen's lambdas hand no rows to one another: the
 * extraction leaves them in a work table, and the output opens that table by its name through the
 * session, so output makes sense only after an extraction. What passes between them otherwise is
 * the ReportRun with its filters, ticks and keyword.
 */
#include "reports/forms/report_screens.h"

#include "core/file_helpers.h"
#include "core/work_tables.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "reports/current_documents.h"
#include "reports/documents_issued.h"
#include "reports/forms/distribution_report_screens.h"
#include "reports/report_layouts.h"
#include "reports/saved_list_report.h"
#include "reports/spreadsheet_export.h"

namespace korlith::reports {
namespace {

/// The current documents as a spreadsheet in the older worksheet format.
void exportCurrentDocuments(Session& session) {
    // Reads back what the extraction left in TMPIV, so it must follow one in the same session. The
    // export table is a separate one, filled row by row from it.
    const Database& db = session.db();
    const table::Table revisions = openWorkTable(session, "TMPIV");
    const table::Table exported = createExportTable(session);
    // TMPIV_CURRENT is also the order of the printed report's cursor, so the sheet and the paper
    // list the revisions in the same sequence.
    for (const table::Cursor& row : revisions.rows(TMPIV_CURRENT::TMPIV))
        addExportRow(db, exported, RevisionKey(row), row[POPIV::DATERECD], row[POPIV::DRGRESE],
                     row[POPIV::DRGRETE]);
    // The folder name is appended without a separator, so `dataLocation` has to end in a
    // backslash.
    chooseAndExport(session, exported, sheet::Format::Excel2,
                    exportStartFolder(session, session.project.dataLocation + "IssueLists\\"));
}

// The `require` step of this screen turns nothing down. It uses the call to remember the
// `InclComments` tick in the session's memories, where the check box's `start` finds it the next
// time the screen opens.
ReportScreen currentDocuments() {
    return {
        .name = "PRNCDOCS",
        .caption = "Current Documents Report",
        .heading = "Current Documents Report",
        .parts = {.received = true, .reasonIn = true, .reasonOut = true, .titleFilter = Match::Starts},
        .latest = OwnCheck{.name = "JustCurrent", .caption = "Most Recent Revisions Only"},
        .checks = {{.name = "InclComments",
                    .caption = "Include Document Comments",
                    .start = [](const Session& session) { return session.memories.inclComments; }},
                   {.name = "PagePerOrig", .caption = "New Page for Each Origin."}},
        .outputs = {{.name = "SaveCSV",
                     .icon = forms::Icon::Spreadsheet,
                     .tip = "Export to a spreadsheet",
                     .keyword = "XLS"},
                    {.name = "PrintHTML",
                     .icon = forms::Icon::WebPage,
                     .tip = "Show as a web page",
                     .keyword = "BROWSER"}},
        .require =
            [](const ReportRun& run) { run.session.memories.inclComments = run.checked("InclComments"); },
        .extract =
            [](ReportRun& run) {
                // Only `JustCurrent` is passed to the extraction. `InclComments` and `PagePerOrig`
                // are read in the output step, where they shape the presentation.
                return extractCurrentDocuments(
                    run.session, {.filters = run.filters, .justCurrent = run.checked("JustCurrent")},
                    run.progress);
            },
        .output =
            [](ReportRun& run) {
                Session& session = run.session;
                // The two keywords of the screen's own outputs are dealt with first and return,
                // because putOut would show a preview for both of them.
                if (run.keyword == "BROWSER") {
                    std::string selection = describeFilters(run.filters, session.project.dateOrder);
                    // The byte B7 is the middle dot in Latin-1 and Windows-1252. The space after
                    // it also ends the hex escape, which would otherwise take in any hex digits
                    // that followed.
                    selection += run.checked("JustCurrent") ? "  \xB7  Most recent revisions only"
                                                            : "  \xB7  All revisions";
                    if (!session.memories.subTitle.empty())
                        selection += "  \xB7  " + session.memories.subTitle;
                    browser(session.files,
                            writeCurrentDocumentsPage(session, run.checked("InclComments"), selection));
                    return;
                }
                if (run.keyword == "XLS") {
                    exportCurrentDocuments(session);
                    return;
                }
                const table::Table revisions = openWorkTable(session, "TMPIV");
                // A new page for each origin is a layout of its own, PRNCDOCSNP, while the other
                // two ticks reach the layout as job variables.
                report::Job job = filteredReportJob(
                    session, run.filters, run.checked("PagePerOrig") ? "PRNCDOCSNP" : "PRNCDOCS",
                    revisions.cursor(TMPIV_CURRENT::TMPIV), revisions.rowCount());
                job.variables["JUSTCURRENT"] = run.checked("JustCurrent");
                job.variables["INCLCOMMENTS"] = run.checked("InclComments");
                putOut(run, job);
            },
    };
}

// Unlike the current documents, this report needs a recipient, so its `require` can turn the run
// down. The number, title and comments filters all start as Contains.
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
                // Stored before the check, so the task holds the blank recipient even when the run
                // is then refused.
                run.session.task.nameRef = run.company;
                // The company comes padded to 8 characters, so an unfilled box gives blanks and
                // not an empty string; `empty()` would miss it. The refusal carries the name of
                // the company box.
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
                // The job gets the same filters, recipient and tick as the extraction did. Change
                // both calls together, or the report will describe a selection other than the one
                // its rows came from.
                const table::Table lines = openWorkTable(run.session, "TMPIS");
                putOut(run, documentsIssuedJob(run.session,
                                               {.filters = run.filters,
                                                .nameRef = run.company,
                                                .justLatest = run.checked("JustLatest")},
                                               lines));
            },
    };
}

} // namespace

// The list is built on the first call and then stays unchanged until the program ends. Forms keep
// a reference to a screen and the menu keeps pointers, so its elements must not be moved or
// replaced. The braced list copies each screen into the vector, so ReportScreen has to stay
// copyable.
const std::vector<ReportScreen>& reportScreens() {
    static const std::vector<ReportScreen> screens = {
        currentDocuments(), documentsIssued(), documentDistributionScreen(), documentsNotIssuedScreen(),
        distributionExceptionsScreen()};
    return screens;
}

// The comparison is exact, including case. The answer points into the static list, so callers may
// keep it but don't own it.
const ReportScreen* findReportScreen(std::string_view name) {
    for (const ReportScreen& screen : reportScreens())
        if (screen.name == name)
            return &screen;
    return nullptr;
}

void chooseAndExport(Session& session, const table::Table& exported, sheet::Format format,
                     const std::string& startFolder) {
    const std::optional<std::string> chosen = session.desktop.chooseNewFile(
        "Export to Spreadsheet", startFolder, "XLS files (*.xls)", "File Name", "Select");
    // Comes before the test for a cancelled choice, so both outcomes leave the data folder as the
    // current one.
    session.files.setCurrentFolder(session.project.dataLocation);
    if (!chosen) {
        session.desktop.tell("No Export Selected", "No Export");
        return;
    }
    std::string path = *chosen;
    // Only the file name is searched for a dot, so one in a folder name doesn't count:
    // `C:\v1.2\list` becomes `C:\v1.2\list.XLS`, while `list.old` keeps its own ending.
    if (fileNameOf(path).find('.') == std::string::npos)
        path += ".XLS";
    exportWorksheet(session, exported, path, format);
    session.desktop.tell("File Exported", "Done");
}

// The current folder is read while the arguments are evaluated, before chooseAndExport sets it
// back to the data folder.
void exportSavedList(Session& session, const table::Table& pickList) {
    chooseAndExport(session, savedListExport(session, pickList), sheet::Format::Excel5,
                    exportStartFolder(session, session.files.currentFolder()));
}

// Every keyword but "PRINTER" ends in a preview, without complaint about an unknown one. A screen
// with outputs of its own must therefore handle their keywords before it calls this.
void putOut(const ReportRun& run, const report::Job& job) {
    if (run.keyword == "PRINTER")
        report::printWithDialog(run.session.desktop, job);
    else
        report::preview(run.session.desktop, job);
}

} // namespace korlith::reports
