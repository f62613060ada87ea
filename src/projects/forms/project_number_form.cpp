/*
 * Asks for a new project number, has it checked and confirmed, and then hands the change to
 * `changeProjectNumber`. That function reports progress and puts its own questions through the
 * three callbacks given to it, so it needs no knowledge of this form. A completed change always
 * ends the program.
 */
#include "projects/forms/project_number_form.h"

#include "platform/base/text.h"
#include "projects/project_header.h"
#include "projects/project_number.h"

namespace korlith::projects {

ProjectNumberForm::ProjectNumberForm(Session& session)
    : Form(session.desktop, "CHANPROJ", "Change Project Number"), session_(session), message_(messageLine()),
      newNumber_(textBox("NewNumber", 10)) {
    newNumber_.upperCase().selectOnEntry().onLeave(
        [this] { newNumber_.setText(projectNumber(newNumber_.text())); });
    forms::TextBox& dataPath = textBox("DataPath", 250);
    dataPath.readOnly().shown(60);
    forms::Button& change = button("ChangeNumber", "Change Project Number", [this] { changeNumber(); });
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("Change Project Number"),
        message_,
        forms::fields({{"New Project Number", newNumber_}, {"Path To Korlith Data", dataPath}}),
        forms::row({change, forms::stretch(), quit}),
    }));
    newNumber_.setText(session.project.project);
    dataPath.setText(upper(trimRight(session.project.dataLocation)));
    newNumber_.focus();
}

void ProjectNumberForm::changeNumber() {
    // The checked form of the number goes back into the box before the question, so the user
    // confirms exactly what will be used.
    const std::string number = checkNewNumber(session_, newNumber_.text());
    newNumber_.setText(number);
    if (!desktop().askYesNo("Change Project Number", "Are You Sure"))
        return;
    try {
        changeProjectNumber(
            session_, number,
            {.message = [this](std::string_view text) { message_.setText(text); },
             .ask = [this](std::string_view text,
                           std::string_view title) { return desktop().askYesNo(text, title); },
             .tell = [this](std::string_view text, std::string_view title) { desktop().tell(text, title); }});
    } catch (const Refusal&) {
        // Turned down before anything changed, as when the project is in use elsewhere.
        message_.clear();
        // Passed on after the progress line is cleared. Other kinds of error are not caught here,
        // so the last progress message stays in view.
        throw;
    }
    message_.setText("Project Number Change Completed");
    desktop().tell("Sorry - You Now Have To Exit and ReLoad Korlith System", "Quit", forms::Sign::None);
    // Leaves by exception, so control does not return to a program still holding the old number.
    throw ProgramEnd{};
}

} // namespace korlith::projects
