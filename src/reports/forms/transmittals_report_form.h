#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/report/job.h"
#include "reports/transmittals_issued.h"

namespace korlith::reports {

/// The layout PRNTRANS over the TMPTR that a run has extracted, `count` rows.
report::Job transmittalsJob(const Session& session, const TransmittalsRun& run, size_t count);

/// PRNTRANS: the transmittal notes issued to a recipient, or to everybody, between two dates. It works on
/// the transmittals rather than the received revisions, so it has none of the document range boxes, but
/// runs and stops as every report screen does.
class TransmittalsReportForm : public forms::Form {
public:
    explicit TransmittalsReportForm(Session& session);

    /// Runs the report for "PREVIEW" or "PRINTER", as its buttons do.
    void printProcess(const std::string& keyword);

private:
    void comeIntoView() override;

    Session& session_;
    forms::ComboBox& nameRef_;
    forms::ComboBox& drgRese_;
    forms::DateBox& issuDate_;
    forms::DateBox& toIssuDate_;
    forms::MessageLine& message_;
};

} // namespace korlith::reports
