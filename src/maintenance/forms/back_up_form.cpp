/*
 * Serves two opposite jobs with one screen, making a back-up of the open project and restoring
 * one; the value given to the constructor picks the wording and what the run button does. A run
 * clears the message line, sets up a console for the batch output, and hands the chosen folder to
 * the copying function together with callbacks for the warning and the yes/no questions. The
 * outcome it gets back is turned into a message, and a completed restore also closes the database
 * and ends the program.
 */
#include "maintenance/forms/back_up_form.h"

#include "core/file_helpers.h"
#include "maintenance/back_up.h"
#include "maintenance/forms/batch_console.h"
#include "maintenance/forms/warning_form.h"
#include "maintenance/restore.h"
#include "platform/base/text.h"

namespace korlith::maintenance {

BackUpForm::BackUpForm(Session& session, Copying copying)
    : Form(session.desktop, copying == Copying::BackUp ? "BACKUP" : "RESTORE",
           copying == Copying::BackUp ? "Back-Up Data" : "Restore Data"),
      session_(session), copying_(copying), message_(messageLine()), folder_(textBox("ExportPath", 250)),
      project_(textBox("Project", 10)), data_(textBox("DataLocation", 250)) {
    const bool backingUp = copying == Copying::BackUp;
    folder_.readOnly().upperCase().shown(50);
    project_.readOnly();
    data_.readOnly().shown(50);
    forms::Button& choose = magnifier("GetPath", folder_, "Path To Export", [this] { chooseFolder(); });
    forms::Button& run =
        button(backingUp ? "BackUp" : "Restore", backingUp ? "&Back-Up Data" : "&Restore Data",
               [this] { copying_ == Copying::BackUp ? backUp() : restore(); });
    run.emphasised();
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading(backingUp ? "Back-Up Data" : "Restore Data"),
        message_,
        forms::fields({
            {backingUp ? "Where to Back-Up to:" : "Where to Restore From:", forms::row({folder_, choose})},
            {"Project Ref.", project_},
            {"Path To Korlith Data", data_},
        }),
        forms::row({forms::stretch(), run, quit}),
    }));
    message_.clear();
    // A folder chosen later stays in the box: this form does not write it back to exportPath, so a
    // new form starts from the installation's path again.
    folder_.setText(upper(session.installation.exportPath));
    project_.setText(session.project.project);
    data_.setText(session.project.dataLocation);
    run.focus();
}

void BackUpForm::chooseFolder() {
    std::optional<std::string> chosen;
    attempt([&] { chosen = desktop().chooseFolder("Path To Export", folder_.text()); });
    // A cancelled chooser empties the box, which the run then turns down.
    folder_.setText(chosen ? upper(*chosen) : "");
}

void BackUpForm::backUp() {
    message_.clear();
    BatchConsole console(desktop(), "BACKIT.BAT");
    const BackUpOutcome outcome = maintenance::backUp(
        session_, folder_.text(),
        {[this] {
             // The warning form leaves its answer in session_.task.warning, so the flag must be
             // read after run() has returned.
             WarningForm(session_, Warning::ReplaceBackUp, folder_.text()).run();
             return session_.task.warning;
         },
         [this](const std::string& text) { return desktop().askYesNo(text, "Confirm"); }, &console});
    // An outcome that is neither of these two leaves the message line blank, as it was cleared at
    // the start.
    if (outcome == BackUpOutcome::Completed)
        message_.setText("Back-Up Completed");
    else if (outcome == BackUpOutcome::Unsuccessful)
        message_.setText("Back-Up Unsuccessful");
}

void BackUpForm::restore() {
    message_.clear();
    BatchConsole console(desktop(), "RESTIT.BAT");
    const RestoreOutcome outcome = maintenance::restore(
        session_, folder_.text(),
        {[this] {
             WarningForm(session_, Warning::Restore).run();
             return session_.task.warning;
         },
         [this](const std::string& text) { return desktop().askYesNo(text, "Are You Sure"); }, &console});
    if (outcome == RestoreOutcome::Failed) {
        desktop().tell(restoreFailedText, "Problem");
    } else if (outcome == RestoreOutcome::Completed) {
        message_.setText("Restore Completed");
        session_.closeDatabase();
        desktop().tell(std::string("Sorry - You Now Have To Exit and ReLoad ") + systemName + " System",
                       "Quit", forms::Sign::None);
        // Leaving by exception also destroys the console, which takes down its notice.
        throw ProgramEnd{};
    }
}

} // namespace korlith::maintenance
