/*
 * Asks for a last confirmation before a back-up overwrites another or a restore replaces the
 * project's data. The kind of warning picks a row of texts and the buttons offered, and the answer
 * goes into the session's task.warning, where the caller reads it once the form has closed.
 */
#include "maintenance/forms/warning_form.h"

namespace korlith::maintenance {
namespace {

constexpr forms::Colour blue{0, 0, 255};

struct Wording {
    const char* name;
    const char* intro;
    const char* warning;
    const char* advice;
    const char* goOn;
    const char* cancel;
};

// The row is picked by the numeric value of Warning, so the order here must follow that enum.
const Wording wordings[] = {
    {"BACKWARN",
     "You are about to BACK-UP your project - but there is a back-up in your back-up path already.",
     "THIS WILL OVERWRITE IT\nPOTENTIALLY ERASING A GOOD COPY OF YOUR PROJECT.",
     "Before continuing, make sure that you are happy to overwrite the back-up in:\n",
     "Ok - Continue with Back-Up", "Cancel Back-Up"},
    {"WARNREST", "You are about to RESTORE data from a back-up copy.",
     "THIS WILL ERASE YOUR EXISTING DATA AND REPLACE IT WITH THE CONTENTS OF THE BACK-UP.",
     "Before continuing, make sure that you have a good back-up of your project as it is now\nIN CASE THERE IS A "
     "PROBLEM READING THE COPY YOU WISH TO RESTORE NOW.\n\nIf in doubt, make a new back-up onto a new disk before "
     "continuing the restore.",
     "Ok - Continue", "Cancel Restore"},
};

} // namespace

WarningForm::WarningForm(Session& session, Warning warning, std::string_view folder)
    : Form(session.desktop, wordings[static_cast<int>(warning)].name,
           warning == Warning::Restore ? "Restore Data" : "Back-Up Data"),
      session_(session) {
    const Wording& wording = wordings[static_cast<int>(warning)];
    forms::Label& intro = label("Intro", wording.intro).wrapped(60);
    forms::Label& bold = label("Warning", wording.warning).bold().coloured(blue).wrapped(60);
    // The back-up advice ends in a line break, so the folder appended to it stands on a line of
    // its own.
    forms::Label& advice =
        label("Advice", std::string(wording.advice) + std::string(folder)).italic().wrapped(60);
    forms::Button& cancel = button("Cancel", wording.cancel, [this] { answer(false); });
    cancel.cancels();
    forms::Button& goOn = button("Continue", wording.goOn, [this] { answer(true); });
    // Starts as a no, so that a yes left by an earlier warning is not taken as the answer to this
    // one.
    session.task.warning = false;
    if (warning == Warning::ReplaceBackUp) {
        setContent(forms::column({intro, bold, advice, forms::row({forms::stretch(), cancel, goOn})}));
    } else {
        // The back-up screen first, and then this warning again.
        forms::Button& backUpNow =
            button("BackUpNow", "Make a Back-Up Now", [this] { session_.open(Screen::BACKUP); });
        // The button stays visible but disabled when the session has no back-up screen.
        backUpNow.setEnabled(session.screens.has(Screen::BACKUP));
        setContent(
            forms::column({intro, bold, advice, forms::row({forms::stretch(), cancel, backUpNow, goOn})}));
    }
    // The keyboard starts on the button that changes nothing, so going on takes a deliberate move.
    cancel.focus();
}

// Both buttons set the flag outright, which matters after "Make a Back-Up Now": that screen can
// show a warning of its own and leave its answer in the same place. It is set before close() so
// that it is ready when the caller resumes.
void WarningForm::answer(bool goOn) {
    session_.task.warning = goOn;
    close();
}

} // namespace korlith::maintenance
