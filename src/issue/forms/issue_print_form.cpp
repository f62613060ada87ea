/*
 * Takes the user's print and mail choices, hands them to runIssue and then offers the follow-up
 * papers. doIt opens the pending tables and passes the run a NoteWriters, through whose methods it
 * reaches the transmittal printer, page writer and mailer. What the run returns goes into the
 * session's task and on to requestCopies. An Error is handled by where it arises: from the run it
 * clears task.printed and keeps the screen open, from requestCopies it is only shown and the
 * screen goes on to close.
 */
#include "issue/forms/issue_print_form.h"

#include "core/file_helpers.h"
#include "core/notices.h"
#include "core/printers.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "transmittals/forms/print_shop_output.h"
#include "transmittals/forms/request_reference_form.h"
#include "transmittals/forms/transmittal_output.h"
#include "transmittals/print_shop_requests.h"
#include "transmittals/print_shop_totals.h"
#include "transmittals/transmittal_mail.h"
#include "transmittals/transmittal_page.h"
#include "transmittals/transmittal_report.h"

namespace korlith::issue {

namespace {

/// The setting of projects that do not normally print their notes.
constexpr CodeKey noNotesRow = "0NP";

// The values belong to the option group: 1 goes with its first caption and 2 with its second, so
// the captions and this enum must keep the same order.
enum PrintOption { PrintNow = 1, DoNotPrint = 2 };

} // namespace

void NoteWriters::choosePrinter() {
    tmpPrinter(session_.desktop);
}

void NoteWriters::print(std::string_view issuRef) {
    const report::Job job =
        transmittals::transmittalReport(session_, issuRef, transmittals::WithoutLines::Print);
    // Choosing a file to print to may move the current folder.
    struct BackToProject {
        Session& session;
        // The destructor puts the folder back also when report::print throws. The move is wrapped
        // in attempt, because an exception leaving a destructor would end the program.
        ~BackToProject() {
            attempt([&] { session.files.setCurrentFolder(session.project.dataLocation); });
        }
    } back{session_};
    report::print(session_.desktop, job);
}

std::string NoteWriters::writePage(std::string_view issuRef) {
    return transmittals::writeTransmittalPage(session_, issuRef);
}

void NoteWriters::mail(std::string_view page, std::string_view email, std::string_view mciNo) {
    try {
        transmittals::mailPage(session_, page, email, mciNo, transmittals::mailWatch(progress_));
    } catch (const Error& failure) {
        // Puts the transmittal number and address in front of the mailer's text, so that a run
        // over many recipients tells which note did not go. The result is again an Error, the type
        // that failed() takes.
        throw Error("Transmittal No. " + std::string(mciNo) + " could not be sent to " + std::string(email) +
                    ":" + CRLF + CRLF + failure.what());
    }
}

// Chooses by the message text alone: a text that isPrinterError recognises is replaced by the
// printer advice, and another is shown as it stands. Rewording an Error on its way here can change
// which of the two appears.
void NoteWriters::failed(const Error& failure) {
    if (isPrinterError(failure.what()))
        show(session_.desktop, printerAdvice());
    else
        session_.desktop.tell(failure.what(), "Problem");
}

IssuePrintForm::IssuePrintForm(Session& session)
    : Form(session.desktop, "ISSUEPRN", "Issue Print Options"), session_(session),
      print_(optionGroup("PrnOption", {"Distribute Documents and Print Transmittals Now",
                                       "Distribute Documents - But Do Not Print Transmittals"})),
      mail_(checkBox("SMTPMail", "Where possible, send E-Mail versions of Transmittal Notes")),
      message_(messageLine()) {
    forms::Button& doIt = button("PrintBtn", "Do It!", [this] { this->doIt(); }).emphasised();
    forms::Button& quit = quitButton([this] { this->quit(); });
    setContent(forms::column({
        forms::heading("Issue Print Options"),
        print_,
        forms::paragraph("If you select not to print the transmittals now, you can always select the 'Review "
                         "Transmittals' option from the main menu and print them later."),
        mail_,
        message_,
        forms::row({forms::stretch(), doIt, quit}),
    }));
    // The project flag only sets the starting choice: the screen opens on 2 if it is set and on 1
    // if not, and the user may change it.
    print_.setValue(getFlagByRef(session.db(), noNotesRow) ? DoNotPrint : PrintNow);
    const bool canMail = session.installation.canMail();
    // Without mail in the installation the box is hidden and unchecked, so doIt reads email as
    // false and requestCopies shows its page in the browser instead.
    mail_.setVisible(canMail);
    mail_.setChecked(canMail);
    message_.setText("Select Distribution & Print Option");
    doIt.focus();
}

void IssuePrintForm::doIt() {
    Task& task = session_.task;
    const IssueRunChoices choices{.print = print_.value() == PrintNow, .email = mail_.checked()};
    IssueTables tables;
    tables.transmittals = openWorkTable(session_, "TMPIS");
    tables.lines = openWorkTable(session_, "TMPIS2");
    // Set before the run and taken back in both handlers below, so that a run that is refused or
    // fails does not make the review screen close itself.
    task.printed = true;
    task.copyShopTransList.clear();
    task.lpoRef.clear();
    task.lpoNo.clear();
    NoteWriters writers(session_, progress());
    IssueRunResult result;
    try {
        result = runIssue(session_.db(), tables, choices, writers, progress());
    } catch (const Refusal&) {
        // Nothing was stored: the review stays open, so that the distribution can be built again.
        task.printed = false;
        message_.clear();
        throw;
    } catch (const Error& failure) {
        // What was stored has been taken back: the screen stays, so that the run can be tried again.
        task.printed = false;
        message_.clear();
        throw Refusal(failure.what(), "Problem");
    }
    task.autoMadeBy = result.autoMadeBy;
    task.autoIssuDate = result.autoIssuDate;
    task.copyShopTransList = result.copyShopTransList;
    // The transmittals are stored: whatever goes wrong from here is shown, and the run goes on to its end.
    try {
        requestCopies(result, choices, tables.lines);
    } catch (const Error& failure) {
        writers.failed(failure);
    }
    message_.clear();
    offerIssueSheets();
    close();
}

// Builds the totals before asking anything, then stops with no request stored if no print shop is
// named, the user declines, or the reference is cancelled or blank.
void IssuePrintForm::requestCopies(const IssueRunResult& result, const IssueRunChoices& choices,
                                   const table::Table& lines) {
    const table::Table totals = transmittals::buildTotals(session_, lines);
    const Database& db = session_.db();
    if (!transmittals::printShopNamed(db) ||
        !desktop().askYesNo("Do you require a 'Print Shop Request'", "Print Shop Request"))
        return;
    const std::optional<std::string> reference = transmittals::askRequestReference(session_);
    if (!reference || isBlank(*reference))
        return;
    std::vector<std::string> serials;
    for (const IssuedTransmittal& transmittal : result.transmittals)
        serials.push_back(transmittal.issuRef);
    // The page writer and the printer below get only the session, not the reference or the
    // serials, so the request has to be stored before them.
    transmittals::storeRequest(session_, *reference, serials);
    message_.setText("Creating HTML Print Shop Request");
    const std::string page = transmittals::writeRequestPage(session_);
    if (choices.email) {
        // A print shop without an address gets its request stored and its page written, and nothing more.
        const std::string email = trimRight(getEmailByRef(db, printShop));
        if (!email.empty()) {
            message_.setText("Sending Print Shop Request");
            transmittals::sendPage(session_, page, email, transmittals::copyShopMarker);
        }
    } else {
        browser(session_.files, page);
    }
    if (choices.print)
        transmittals::printRequest(session_);
}

// Clears autoAction first, so that it ends empty unless the flag is set and the user says yes.
// With the flag unset the question is not put at all.
void IssuePrintForm::offerIssueSheets() {
    Task& task = session_.task;
    task.autoAction.clear();
    if (getFlagByRef(session_.db(), noNotesRow) &&
        desktop().askYesNo("Do you want to print Document Issue Sheets", "Print Document Issue Sheets"))
        task.autoAction = "DOCUMATRIX";
}

void IssuePrintForm::quit() {
    session_.task.printed = false;
    close();
}

} // namespace korlith::issue
