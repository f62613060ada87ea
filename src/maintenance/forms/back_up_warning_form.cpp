/*
 * Shows a red notice that the project lacks a recent back-up, with a box to switch the notice off.
 * The description and the flag of the code "0BK" hold the date text and the switch.
 */
#include "maintenance/forms/back_up_warning_form.h"

#include "database/code_lookups.h"
#include "platform/base/text.h"

namespace korlith::maintenance {

BackUpNotDoneForm::BackUpNotDoneForm(Session& session)
    : Form(session.desktop, "WARNBACK", "Back Up Not Done"), session_(session),
      dontShow_(checkBox("DontShow", "Don't show me this again")) {
    const std::string last = trimRight(getDescByRef(session.db(), "0BK"));
    std::string text = "This project has not been backed up";
    // With no description the sentence stays "This project has not been backed up."; otherwise "
    // since " and the description come before the full stop.
    if (!last.empty())
        text += " since " + last;
    text +=
        ".\n\nYou should back it up as soon as possible.\n\nThe back-up and restore features can be selected "
        "from the utilities menu.\n";
    forms::Label& notice = label("Notice", text).bold().coloured({255, 0, 0}).wrapped(50);
    forms::Button& ok = button("Ok", "Ok", [this] { this->ok(); });
    setContent(forms::column({notice, forms::row({dontShow_, forms::stretch(), ok})}));
    ok.focus();
}

void BackUpNotDoneForm::ok() {
    if (dontShow_.checked()) {
        // The stored flag and the session's own copy change together, so the choice also holds for
        // the project that is already open.
        setFlagByRef(session_.db(), "0BK", false);
        session_.project.backupWarning = false;
    }
    close();
}

} // namespace korlith::maintenance
