#include "exchange/forms/export_form.h"

#include "exchange/transmittal_export.h"
#include "platform/base/text.h"

namespace korlith::exchange {
namespace {

constexpr char aboutExport[] =
    "Korlith can export a transmittal in a format which other organisations can then import into their own "
    "systems.";
constexpr char aboutFile[] =
    "The exported transmittal will be placed in the export path selected above, will be given a filename which "
    "matches the transmittal serial No. and be in a simple comma separated format (.CSV).";

} // namespace

ExportForm::ExportForm(Session& session)
    : Form(session.desktop, "EXPTTRAN", "Export Transmittal From Korlith"), session_(session) {
    forms::TextBox& issuRef = textBox("IssuRef", 8).readOnly();
    forms::TextBox& dataPath = textBox("PathToDATA", 250).readOnly().shown(50);
    forms::Button& find =
        magnifier("GetPathToExpt", folder_, "Choose the folder", [this] { chooseFolder(); });
    forms::Button& exportData = button("ExportData", "Export Transmittal", [this] { this->exportData(); });
    exportData.emphasised();
    // Shown, not typed: the folder comes from the chooser.
    for (forms::Control* box : std::initializer_list<forms::Control*>{&folder_, &issuRef, &dataPath})
        box->setEnabled(false);
    folder_.setText(upper(exportStartFolder(session)));
    issuRef.setText(trim(session.task.issuRef));
    dataPath.setText(session.project.dataLocation);
    setContent(forms::column({forms::heading("Export Transmittal Details"), message_,
                              forms::fields({{"Where to Export to:", forms::row({folder_, find})},
                                             {"Transmittal Serial No.", issuRef},
                                             {"Path To Korlith Data", dataPath}}),
                              forms::paragraph(aboutExport, 80), forms::paragraph(aboutFile, 80),
                              forms::row({exportData, forms::stretch(), quitButton()})}));
}

void ExportForm::chooseFolder() {
    const std::optional<std::string> chosen = desktop().chooseFolder("Path To Export", folder_.text());
    folder_.setText(chosen ? upper(*chosen) : "");
}

void ExportForm::exportData() {
    const std::string folder = upper(trimRight(folder_.text()));
    checkExportFolder(session_, folder);
    const std::string path = folder + exchangeFileName(session_.task.issuRef);
    if (session_.files.fileExists(path) && !desktop().askYesNo(path + " already Exists", "Overwrite"))
        return;
    const std::string written = exportTransmittal(session_, folder, session_.task.issuRef);
    message_.setText("Export Completed");
    desktop().tell(written + " Created", "Export Complete");
    close();
}

} // namespace korlith::exchange
