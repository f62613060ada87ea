#pragma once

#include "core/session.h"
#include "issue/issue_run.h"
#include "platform/forms/form.h"

namespace korlith::issue {

/// `ISSUEPRN`, "Issue Print Options": the last step of an issue. "Do It!" runs the issue over the pending
/// transmittals TMPIS and lines TMPIS2 that the recipient review holds open, prints and mails the notes as
/// chosen, offers a print-shop request and, where notes are not normally printed, the document issue sheets.
/// It leaves `task.printed` true once the run has stored its transmittals, and false after Quit.
class IssuePrintForm : public forms::Form {
public:
    explicit IssuePrintForm(Session& session);

private:
    void doIt();
    void quit();
    /// The print-shop request for every transmittal of the run, when the user asks for one.
    void requestCopies(const IssueRunResult& result, const IssueRunChoices& choices,
                       const table::Table& lines);
    void offerIssueSheets();

    Session& session_;
    forms::OptionGroup& print_;
    forms::CheckBox& mail_;
    forms::MessageLine& message_;
};

/// The notes of an issue run, printed, written and mailed by the transmittal writers. A failure is shown
/// and the run goes on.
class NoteWriters : public TransmittalOutputs {
public:
    explicit NoteWriters(Session& session, Progress progress = silently)
        : session_(session), progress_(std::move(progress)) {}

    void choosePrinter() override;
    void print(std::string_view issuRef) override;
    std::string writePage(std::string_view issuRef) override;
    void mail(std::string_view page, std::string_view email, std::string_view mciNo) override;
    void failed(const Error& failure) override;

private:
    Session& session_;
    Progress progress_;
};

} // namespace korlith::issue
