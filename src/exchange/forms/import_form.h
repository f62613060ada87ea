#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::exchange {

/// `IMPTTRAN`, "Import Transmittal From Another Korlith Project": reads an exchange file into TMPIMPT and
/// takes it into the register by the assisted import or document by document, then offers the result report.
/// It stays open for the next file.
class ImportForm : public forms::Form {
public:
    explicit ImportForm(Session& session);

private:
    void chooseFile();
    void importTransmittal();
    /// The four stages, then the commit when the last was completed.
    void assistedImport();

    Session& session_;
    forms::MessageLine& message_ = messageLine();
    forms::TextBox& folder_ = textBox("PathToImpt", 250).readOnly().upperCase().shown(50);
    forms::TextBox& fileName_ = textBox("FileToImpt", 250).readOnly().shown(30);
};

/// The result report of an import over every row of TMPIMPT, in the preview.
void previewImportReport(Session& session);

} // namespace korlith::exchange
