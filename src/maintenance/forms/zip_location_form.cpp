/*
 * Shows the zip tool's folder and file name from the session's installation settings and lets the
 * user pick another program. A pick changes only the two text boxes; saving copies them into the
 * session, writes the ini file and closes the form.
 */
#include "maintenance/forms/zip_location_form.h"

#include "core/configuration.h"
#include "core/file_helpers.h"

namespace korlith::maintenance {

ZipLocationForm::ZipLocationForm(Session& session)
    : Form(session.desktop, "ZIPLOC", "Location of VELZIP Program"), session_(session),
      message_(messageLine()), folder_(textBox("ZipPath", 250)), file_(textBox("ZipExe", 250)) {
    // Both boxes are read-only, so a new value comes from the file chooser and the two stay a
    // matching pair.
    folder_.readOnly().shown(50);
    file_.readOnly().shown(30);
    forms::Button& choose = magnifier("GetTool", file_, "Choose the zip program", [this] { chooseTool(); });
    // `this->` is needed because the local button `save` hides the method of that name.
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("Location of VELZIP Program"),
        message_,
        forms::paragraph(std::string(systemName) +
                         " Needs to know where the VELZIP program is located before documents CAN BE ISSUED "
                         "ELECTRONICALLY."),
        forms::fields({
            {"Location of Executable", folder_},
            {"File Name", forms::row({file_, choose})},
        }),
        forms::paragraph(
            "The program must be compatible with VELZIP version 2.31 calling conventions\nIF NOT "
            "AVAILABLE - TRY USING A BATCH FILE TO 'CONVERT'. IF AN ALTERNATIVE PROGRAM IS USED CARE "
            "SHOULD BE TAKEN TO SELECT ONE THAT CAN:"),
        forms::paragraph("1) Store long filenames.\nand\n2) Allow use of a specified file list."),
        forms::row({forms::stretch(), save, quit}),
    }));
    message_.clear();
    folder_.setText(session.installation.zipPath);
    file_.setText(session.installation.zipExe);
    save.focus();
}

void ZipLocationForm::chooseTool() {
    const std::string folder = folder_.text();
    std::optional<std::string> chosen;
    // If the chooser throws, `chosen` stays empty and the boxes keep their earlier values.
    attempt([&] {
        chosen = desktop().chooseFile("Directory", folder.empty() ? session_.files.currentFolder() : folder,
                                      "Programs (*.exe *.bat)", {}, "Select");
    });
    if (!chosen)
        return;
    // The one path is split over both boxes: "C:\TOOLS\PACK.BAT" gives its folder here and
    // "PACK.BAT" below.
    folder_.setText(myFullPath(*chosen));
    file_.setText(fileNameOf(*chosen));
}

void ZipLocationForm::save() {
    // The session is set first, since `updateIniFile` is given nothing else to write from.
    session_.installation.zipPath = folder_.text();
    session_.installation.zipExe = file_.text();
    updateIniFile(session_);
    close();
}

} // namespace korlith::maintenance
