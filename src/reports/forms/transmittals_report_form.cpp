/*
 * Lists the transmittals issued within a span of dates, optionally for one recipient or one
 * reason. The form turns its boxes into a TransmittalsRun, has the rows extracted into the work
 * table TMPTR, and puts out the job that transmittalsJob builds on that table. The same run goes
 * to the extraction and to the job, so the printed selection matches the rows.
 */
#include "reports/forms/transmittals_report_form.h"

#include "core/forms/choices.h"
#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "reports/report_filters.h"
#include "reports/transmittals_issued.h"

namespace korlith::reports {
namespace {

/// The span of the report when the screen opens: the last 31 days, today included.
constexpr int daysBack = 30;

// Words the selection for the report, leaving out what was not given. With no recipient, only an
// end date and the reason A, it reads "Every recipient", "Issued to" with the date, and "Reason
// A", separated by middle dots. Either end of the span may be open.
std::string describeRun(const TransmittalsRun& run, DateOrder order) {
    std::vector<std::string> parts;
    parts.push_back(isBlank(run.nameRef) ? "Every recipient" : "To " + trim(run.nameRef));
    if (!run.from.empty() && !run.to.empty())
        parts.push_back("Issued " + run.from.text(order) + " to " + run.to.text(order));
    else if (!run.from.empty())
        parts.push_back("Issued from " + run.from.text(order));
    else if (!run.to.empty())
        parts.push_back("Issued to " + run.to.text(order));
    if (!isBlank(run.drgRese))
        parts.push_back("Reason " + trim(run.drgRese));
    return join(parts, "  \xB7  ");
}

} // namespace

report::Job transmittalsJob(const Session& session, const TransmittalsRun& run, size_t count) {
    // Opened by name, so extractTransmittals must have filled it before. The row count isn't taken
    // from the table but passed in by the caller.
    const table::Table reported = openWorkTable(session, "TMPTR");
    report::Job job = reportJob(session, "PRNTRANS", reported.cursor(TMPTR::TMPTR));
    job.variables.insert({{"NAMEREF", run.nameRef},
                          {"ISSUDATE", run.from},
                          {"TOISSUDATE", run.to},
                          {"DRGRESE", run.drgRese},
                          {"FILTERS", describeRun(run, session.project.dateOrder)},
                          {"RECNOS", static_cast<int64_t>(count)}});
    // The look-ups below hold the database by reference and run when the layout calls them, so the
    // job must not outlive the session's database.
    const Database& db = session.db();
    job.lookUps["GETDESCBYREF"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        // The first character of the first argument selects the code list and the second argument
        // is the code. An empty first argument counts as a blank, which avoids reading past its
        // end.
        const std::string list = report::textArgument(arguments, 0);
        return getDescByRef(db, CodeKey(static_cast<CodeList>(list.empty() ? ' ' : list[0]),
                                        report::textArgument(arguments, 1)));
    };
    // Counts the POPIS rows under the key that the layout passes, by walking them on each call.
    // The run isn't consulted, so its reason and dates don't narrow the count.
    job.lookUps["LINECOUNT"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        int64_t lines = 0;
        for ([[maybe_unused]] const table::Cursor& line :
             db.popis().rows(POPIS::POPIS1, report::textArgument(arguments, 0)))
            ++lines;
        return lines;
    };
    return job;
}

TransmittalsReportForm::TransmittalsReportForm(Session& session)
    : Form(session.desktop, "PRNTRANS", "Transmittals Issued List"), session_(session),
      nameRef_(comboBox("NameRef", 8).selectOnEntry()), drgRese_(comboBox("DRGRESE", 2).selectOnEntry()),
      issuDate_(dateBox("IssuDate")), toIssuDate_(dateBox("ToIssuDate")), message_(messageLine()) {
    const Database& db = session.db();
    drgRese_.setChoices(codeChoices(db, CodeList::Reasons));
    // Suggests the first company in POPNM order. With no companies the box stays empty, which
    // stands for every recipient.
    table::Cursor first = db.popnm().cursor(POPNM::POPNM);
    if (first.first())
        nameRef_.setText(first.trimmed(POPNM::NAMEREF));
    const Date today = session.clock.today();
    // Both ends belong to the span, so going back 30 days gives 31: on 31 March it starts at 1
    // March.
    issuDate_.setDate(today - daysBack);
    toIssuDate_.setDate(today);
    // Goes into `task.madeBy`, not `task.nameRef`, after the same trimming, upper case and
    // companyRef as printProcess applies.
    nameRef_.onLeave([this] { session_.task.madeBy = companyRef(upper(trim(nameRef_.text()))); });

    forms::Button& companies =
        magnifier("GetCompany", nameRef_, "Companies", [this] { session_.open(Screen::COMPANY); });
    // Without a company screen in the session the magnifier is still shown, but disabled.
    companies.setEnabled(session.screens.has(Screen::COMPANY));
    setContent(forms::column(
        {forms::heading("Transmittals Issued Report"),
         forms::framed("", forms::fields({{"Recipient", forms::row({nameRef_, companies, forms::stretch()})},
                                          {"Reason For Issue", forms::row({drgRese_, forms::stretch()})},
                                          {"Issued From", forms::row({issuDate_, forms::stretch()})},
                                          {"Issued To", forms::row({toIssuDate_, forms::stretch()})}})),
         message_,
         forms::row(
             {pictureButton("PrintPrv", forms::Icon::Preview, "Preview", [this] { printProcess("PREVIEW"); }),
              pictureButton("PrintBtn", forms::Icon::Print, "Print", [this] { printProcess("PRINTER"); }),
              forms::stretch(), quitButton()})}));
    nameRef_.focus();
}

void TransmittalsReportForm::comeIntoView() {
    // The company register may have been opened from here.
    nameRef_.setChoices(companyChoices(session_.db()));
}

void TransmittalsReportForm::printProcess(const std::string& keyword) {
    // A blank box gives a truly empty reference, without passing through companyRef.
    const TransmittalsRun run{.nameRef = isBlank(nameRef_.text()) ? std::string()
                                                                  : companyRef(upper(trim(nameRef_.text()))),
                              .drgRese = upper(trim(drgRese_.text())),
                              .from = issuDate_.date(),
                              .to = toIssuDate_.date()};
    // Stored before the extraction, so the task keeps the date and reason even when the user stops
    // the run.
    session_.task.issuDate = run.from;
    session_.task.drgRese = run.drgRese;

    // The destructor clears the message line on each way out: a stopped run, an exception or a
    // finished report.
    struct Clearing {
        forms::MessageLine& line;
        ~Clearing() { line.clear(); }
    } clearing{message_};
    message_.setText("Compiling Data...");
    const std::optional<size_t> count = extractTransmittals(session_, run, progress());
    // Tests whether there is a count at all, not its value: nothing means stopped, while a count
    // of 0 goes on to the output.
    if (!count)
        return;
    message_.setText(extractedMessage(*count));

    // An empty report is put out too: it says that nothing was issued.
    const report::Job job = transmittalsJob(session_, run, *count);
    // Printing calls `report::print`, where putOut would use `printWithDialog` for the same
    // keyword.
    if (keyword == "PRINTER")
        report::print(session_.desktop, job);
    else
        report::preview(session_.desktop, job);
    session_.files.setCurrentFolder(session_.project.dataLocation);
}

} // namespace korlith::reports
