/*
 * Describes three report screens as data and builds the print job of each. A screen's extract
 * callback turns the choices made into a run and fills the work tables; its output callback then
 * builds a job, which opens those tables by name and adds the values its layout needs. Extraction
 * therefore has to come before output. The not-issued report also passes its mode and number of
 * days through the session's memories, where the job and its page text read them.
 */
#include "reports/forms/distribution_report_screens.h"

#include "core/work_tables.h"
#include "platform/base/text.h"
#include "reports/distribution_exceptions.h"
#include "reports/document_distribution.h"
#include "reports/documents_not_issued.h"
#include "reports/forms/report_screens.h"
#include "reports/report_layouts.h"
#include "reports/working_days.h"

namespace korlith::reports {
namespace {

// Bounds-checked access for the look-ups below: a call with too few arguments ends in an
// exception, not in a read past the end of the span.
const table::Value& argument(std::span<const table::Value> arguments, size_t place) {
    if (place >= arguments.size())
        throw std::out_of_range("too few arguments");
    return arguments[place];
}

/// What the not-issued report asks for, as its page states it.
std::string lateness(const Memories& memories) {
    // The mode is tested first because the number of days plays no part when only revisions never
    // issued are listed. Zero days has wording of its own; 1 gives "within 1 working day" and 2
    // gives "within 2 working days".
    if (memories.notIssued)
        return "Revisions never issued";
    if (memories.noDays == 0)
        return "Revisions not issued on the day of receipt";
    return "Revisions not issued within " + std::to_string(memories.noDays) +
           (memories.noDays == 1 ? " working day" : " working days") + " of receipt";
}

} // namespace

// The company may stay blank here: the extraction then takes the lines of all recipients, whether
// or not ListAll is ticked. With a company given, ListAll decides whether the other recipients of
// its revisions are shown as well.
ReportScreen documentDistributionScreen() {
    return {
        .name = "PRNCDIST",
        .caption = "Document Distribution Report",
        .heading = "Document Distribution Report",
        .company = CompanyBox{.name = "NameRef", .caption = "List only Documents Issued to:"},
        .parts = {.received = true, .issued = true, .reasonIn = true, .reasonOut = true, .status = true},
        .latest = OwnCheck{.name = "JustCurrent", .caption = "Most Recent Revisions Only"},
        .checks = {{.name = "ListAll", .caption = "List All Recipients"},
                   {.name = "PagePerOrig", .caption = "New Page for Each Origin."}},
        .extract =
            [](ReportRun& run) {
                // Page breaks have no part in the extraction; the choice is only remembered here,
                // and the job reads the check again for itself.
                run.session.memories.pagePerOrig = run.checked("PagePerOrig");
                return extractDistribution(run.session,
                                           {.filters = run.filters,
                                            .nameRef = run.company,
                                            .listAll = run.checked("ListAll"),
                                            .justCurrent = run.checked("JustCurrent")},
                                           run.progress);
            },
        .output = [](ReportRun& run) { putOut(run, documentDistributionJob(run)); },
    };
}

// NoDays matters only while NotIssued is cleared, which is why that check disables the number. The
// range starts at 0 because 0 is a real choice: issue on the day of receipt.
ReportScreen documentsNotIssuedScreen() {
    return {
        .name = "PRNNOISS",
        .caption = "Documents Not Issued, or Not Issued on Time Report",
        .heading = "Documents Not Issued, or Not Issued on Time Report",
        .parts = {.received = true, .reasonIn = true},
        .latest = OwnCheck{.name = "JustCurrent", .caption = "Most Recent Revisions Only"},
        .checks = {{.name = "NotIssued", .caption = "List only Documents Not Issued"}},
        .number = OwnNumber{.name = "NoDays",
                            .caption = "List only those Not Issued Within",
                            .after = "Working Days of Receipt (Enter '0' for the Same Day)",
                            .least = 0,
                            .most = 99,
                            .start = 1,
                            .disabledBy = "NotIssued"},
        .extract =
            [](ReportRun& run) {
                Memories& memories = run.session.memories;
                // Both values are stored before the extraction runs, and the run is built from the
                // stored ones. The job later reads the same two, so the rows and the text on the
                // page describe the same question.
                memories.notIssued = run.checked("NotIssued");
                memories.noDays = run.number;
                return extractNotIssued(run.session,
                                        {.filters = run.filters,
                                         .notIssued = memories.notIssued,
                                         .noDays = memories.noDays,
                                         .justCurrent = run.checked("JustCurrent")},
                                        run.progress);
            },
        .output = [](ReportRun& run) { putOut(run, documentsNotIssuedJob(run)); },
    };
}

// Unlike the other two screens, this one cannot do without a company, since its extraction looks
// for issue lines to exactly one recipient.
ReportScreen distributionExceptionsScreen() {
    return {
        .name = "PRNEXCPT",
        .caption = "Document Distribution Exception Report",
        .heading = "Document Distribution Exception Report",
        .company = CompanyBox{.name = "Recip", .caption = "Person or Organistion to whom Documents not Sent"},
        .parts = {.reasonIn = true,
                  .numberFilter = Match::Contains,
                  .titleFilter = Match::Contains,
                  .commentsFilter = Match::Contains,
                  .originatorMagnifier = true},
        .checks = {{.name = "CurrentOnly",
                    .caption = "List &Current Revisions Only",
                    .start = [](const Session&) { return false; }}},
        .require =
            [](const ReportRun& run) {
                // The last argument of the refusal is the name given to the company box above; the
                // two have to change together.
                if (isBlank(run.company))
                    throw Refusal("Sorry - You must complete a Non-Recipient", "Problem", "Recip");
            },
        .extract =
            [](ReportRun& run) {
                return extractExceptions(run.session,
                                         {.filters = run.filters,
                                          .recipient = run.company,
                                          .currentOnly = run.checked("CurrentOnly")},
                                         run.progress);
            },
        .output = [](ReportRun& run) { putOut(run, distributionExceptionsJob(run)); },
        .checkEmpty = false,
    };
}

report::Job documentDistributionJob(const ReportRun& run) {
    const table::Table lines = openWorkTable(run.session, "TMPIS");
    // The check selects one of two layouts and is also passed on as a variable, so it is read once
    // for both uses.
    const bool pagePerOrig = run.checked("PagePerOrig");
    // The lines stand as they were collected: by document and revision, each revision's lines
    // as they were stored.
    report::Job job = filteredReportJob(run.session, run.filters, pagePerOrig ? "PRNCDISTNP" : "PRNCDIST",
                                        lines.cursor(), lines.rowCount());
    job.variables["NAMEREF"] = run.company;
    job.variables["LISTALL"] = run.checked("ListAll");
    job.variables["JUSTCURRENT"] = run.checked("JustCurrent");
    job.variables["PAGEPERORIG"] = pagePerOrig;
    return job;
}

// The revisions are read through the TMPIV_LATE order, by document and then revision, not in the
// order in which they were scanned.
report::Job documentsNotIssuedJob(const ReportRun& run) {
    const table::Table revisions = openWorkTable(run.session, "TMPIV");
    report::Job job = filteredReportJob(run.session, run.filters, "PRNNOISS",
                                        revisions.cursor(TMPIV_LATE::TMPIV), revisions.rowCount());
    // Widened to int64_t because that is the number type the look-ups below take out of a
    // table::Value.
    job.variables["NODAYS"] = static_cast<int64_t>(run.session.memories.noDays);
    job.variables["NOTISSUED"] = run.session.memories.notIssued;
    job.variables["JUSTCURRENT"] = run.checked("JustCurrent");
    job.variables["SELECTION"] = lateness(run.session.memories);
    // The look-ups are kept in the job and run after this function has returned. They hold a
    // reference to the session, so the session has to outlive the job.
    const Session& session = run.session;
    // Takes a date and a number of days, in that order. It calls the same function with the same
    // non-working days as the extraction, so for the same receipt date and days the page shows the
    // due date the revision was judged by.
    job.lookUps["GETDATE"] = [&session](std::span<const table::Value> arguments) -> table::Value {
        return getDate(std::get<Date>(argument(arguments, 0)),
                       static_cast<int>(std::get<int64_t>(argument(arguments, 1))),
                       session.project.inhibitDays);
    };
    // Takes the number of days and then two dates. std::get throws when an argument holds another
    // type, so the layout has to pass exactly these. Today is read from the clock at each call.
    job.lookUps["LATEDAYS"] = [&session](std::span<const table::Value> arguments) -> table::Value {
        return lateDays(static_cast<int>(std::get<int64_t>(argument(arguments, 0))),
                        std::get<Date>(argument(arguments, 1)), std::get<Date>(argument(arguments, 2)),
                        session.clock.today(), session.project.inhibitDays);
    };
    return job;
}

// The cursor follows the TMPIV_EXCEPT order, so within a document the rows come by date received
// and only then by revision.
report::Job distributionExceptionsJob(const ReportRun& run) {
    const table::Table revisions = openWorkTable(run.session, "TMPIV");
    report::Job job = filteredReportJob(run.session, run.filters, "PRNEXCPT",
                                        revisions.cursor(TMPIV_EXCEPT::TMPIV), revisions.rowCount());
    job.variables["NAMEREF"] = run.company;
    job.variables["CURRENTONLY"] = run.checked("CurrentOnly");
    return job;
}

} // namespace korlith::reports
