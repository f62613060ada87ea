#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::exchange {

/// `EXPTTRAN`, "Export Transmittal From Korlith": writes the exchange file of the transmittal `task.issuRef`
/// into a folder that the project remembers.
class ExportForm : public forms::Form {
public:
    explicit ExportForm(Session& session);

private:
    void chooseFolder();
    void exportData();

    Session& session_;
    forms::MessageLine& message_ = messageLine();
    forms::TextBox& folder_ = textBox("PathToExpt", 250).readOnly().upperCase().shown(50);
};

} // namespace korlith::exchange
