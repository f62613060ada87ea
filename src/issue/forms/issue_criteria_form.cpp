/*
 * Asks where the documents of an issue are to come from and leaves the answer in the session's
 * task. `task.option` follows the option group as it changes, and `task.madeBy` is stored on
 * leaving the box and again on Ok. Quit puts 0 in `task.option`, which tells the caller that
 * nothing was chosen.
 */
#include "issue/forms/issue_criteria_form.h"

#include "core/forms/choices.h"
#include "platform/base/text.h"

namespace korlith::issue {

IssueCriteriaForm::IssueCriteriaForm(Session& session)
    : Form(session.desktop, "ISSUCRIT", "Select Documents To Issue / Re-issue"), session_(session),
      option_(optionGroup("Option",
                          {"Documents Awaiting Issue (an Originator can optionally be specified)",
                           "Re-Issue Documents (an Originator MUST be Specified)",
                           "Use a blank list - add documents individually ", "Restore from a 'Saved List'"})),
      madeBy_(comboBox("Originator", 8)), getMadeBy_(magnifier("GetOriginator", madeBy_, "Companies",
                                                               [this] { session_.open(Screen::COMPANY); })) {
    madeBy_.selectOnEntry().onLeave([this] { session_.task.madeBy = originator(); });
    option_.onChange([this] { chooseOption(); });
    forms::Button& ok = button("Ok", "&Ok - Extract the documents", [this] { extract(); });
    forms::Button& quit = quitButton([this] { this->quit(); });
    setContent(forms::column({
        forms::heading("Select Documents To Issue / Re-Issue"),
        option_,
        forms::fields({{"Originator", forms::row({madeBy_, getMadeBy_, forms::stretch()})}}),
        forms::row({ok, forms::stretch(), quit}),
    }));
    // A new issue starts from a blank originator, whatever the last one was.
    madeBy_.setText("");
    const bool awaiting = session.task.issueAwaiting;
    // The options count from 1, in the order of the captions above. `chooseOption` is then called
    // directly, so that the task and the enabled state of the boxes agree with the preset value
    // from the start.
    option_.setValue(awaiting ? 1 : 2);
    chooseOption();
    if (awaiting)
        option_.focus();
    else
        madeBy_.focus();
}

void IssueCriteriaForm::comeIntoView() {
    // The company register may have been opened from here.
    madeBy_.setChoices(companyChoices(session_.db()));
}

void IssueCriteriaForm::chooseOption() {
    session_.task.option = option_.value();
    // Options 1 and 2 can work with an originator; for a blank list (3) or a saved list (4) the
    // box and its magnifier are switched off.
    const bool named = session_.task.option <= 2;
    madeBy_.setEnabled(named);
    getMadeBy_.setEnabled(named && session_.screens.has(Screen::COMPANY));
}

// Brought to the width of `NAMEREF` in upper case, so that the task holds the reference in the
// form of the key field.
std::string IssueCriteriaForm::originator() const {
    return POPNM::NAMEREF.padded(upper(madeBy_.text()));
}

void IssueCriteriaForm::extract() {
    // A disabled box still hands over what it holds.
    session_.task.madeBy = originator();
    session_.task.option = option_.value();
    // An originator is optional for option 1 but required for option 2. The exception leaves the
    // method before `close`, so the form stays open for a correction.
    if (session_.task.option == 2 && isBlank(session_.task.madeBy))
        throw Refusal("For a 'Re-Issue' of documents, an Originator Must Be Specified",
                      "Specify an Originator", "Originator");
    close();
}

void IssueCriteriaForm::quit() {
    session_.task.option = 0;
    close();
}

} // namespace korlith::issue
