#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::reports {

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
