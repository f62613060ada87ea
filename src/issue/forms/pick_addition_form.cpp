/*
 * Looks up one document at a time and adds it to the pick list TMPIS1. The screen has two states:
 * showLookUp offers the originator and document boxes, and showDetails locks them and shows what
 * more() found. The result waits in found_ until save() writes it under the key still standing in
 * the locked boxes. Saving then either returns to the look-up or closes the screen.
 */
#include "issue/forms/pick_addition_form.h"

#include "core/forms/choices.h"
#include "core/work_tables.h"
#include "platform/base/text.h"
#include "register/forms/document_picker_form.h"

namespace korlith::issue {

PickAdditionForm::PickAdditionForm(Session& session)
    : Form(session.desktop, "ADDISSUE", "Add Issue"), session_(session),
      pickList_(openWorkTable(session, "TMPIS1")), madeBy_(comboBox("Originator", 8)),
      getMadeBy_(
          magnifier("GetOriginator", madeBy_, "Companies", [this] { session_.open(Screen::COMPANY); })),
      clientDrg_(textBox("DocumentNo", 30)),
      getClientDrg_(magnifier("GetDocumentNo", clientDrg_, "Documents", [this] { pickDocument(); })),
      more_(button("More", "&More...", [this] { more(); })), quit_(quitButton()), message_(messageLine()),
      details_(group("Details")), title_(textBox("DrgTitle", 100)), revNo_(textBox("Revision", 3)),
      quitDetails_(quitButton({}, "QuitDetails")) {
    madeBy_.setChoices(companyChoices(session.db()));
    // The originator is kept in the session's task, upper-cased and padded to the field, and the
    // next opening of this screen fills the box from it.
    madeBy_.selectOnEntry().onLeave(
        [this] { session_.task.madeBy = POPIS::MADEBY.padded(upper(trim(madeBy_.text()))); });
    getMadeBy_.setEnabled(session.screens.has(Screen::COMPANY));
    clientDrg_.upperCase();
    title_.shown(60).setEnabled(false);
    revNo_.setEnabled(false);
    forms::Button& save = button("Save", "&Save", [this] { this->save(false); });
    forms::Button& saveContinue = button("SaveContinue", "Save && &Continue", [this] { this->save(true); });
    details_.holding(forms::column({
        forms::fields({{"Doc. Title", title_}, {"Revision", forms::row({revNo_, forms::stretch()})}}),
        forms::row({forms::stretch(), saveContinue, save, quitDetails_}),
    }));
    setContent(forms::column({
        forms::heading("Add Document to Transmittal"),
        forms::fields({{"Originator", forms::row({madeBy_, getMadeBy_, forms::stretch()})},
                       {"Document No.", forms::row({clientDrg_, getClientDrg_, more_})}}),
        forms::row({message_, quit_}),
        details_,
        forms::stretch(),
    }));
    madeBy_.setText(trimRight(session.task.madeBy));
    clientDrg_.setText(trimRight(session.task.clientDrg));
    showLookUp();
}

void PickAdditionForm::comeIntoView() {
    // The company register may have been opened from here.
    madeBy_.setChoices(companyChoices(session_.db()));
    // While the details are shown the originator box is disabled, so the focus is left where it
    // is.
    if (!details_.isVisible())
        madeBy_.focus();
}

void PickAdditionForm::showLookUp() {
    details_.setVisible(false);
    madeBy_.setEnabled(true);
    clientDrg_.setEnabled(true);
    for (forms::Button* button : {&getMadeBy_, &getClientDrg_, &more_, &quit_})
        button->setVisible(true);
    // The cancelling role moves between the two quit buttons together with their visibility, so
    // that it stays on the one in view.
    quit_.cancels();
    fitContent();
}

void PickAdditionForm::showDetails() {
    details_.setVisible(true);
    madeBy_.setEnabled(false);
    clientDrg_.setEnabled(false);
    for (forms::Button* button : {&getMadeBy_, &getClientDrg_, &more_, &quit_})
        button->setVisible(false);
    quitDetails_.cancels();
    fitContent();
    quitDetails_.focus();
}

void PickAdditionForm::more() {
    // Emptied first, so that a look-up that throws does not leave the document found before it in
    // place.
    found_ = {};
    found_ = lookUpAddition(session_.db(), pickList_, madeBy_.text(), clientDrg_.text());
    message_.setText(found_.message);
    title_.setText(found_.title);
    revNo_.setText(trimRight(found_.revNo));
    if (found_.addable)
        showDetails();
}

void PickAdditionForm::save(bool andContinue) {
    // The key is built again from the boxes. They have been locked since the look-up, so it still
    // names the document in found_. The count goes up only after the row is added, as a throw here
    // skips it.
    addToPickList(pickList_, DocumentKey(upper(trim(madeBy_.text())), upper(clientDrg_.text())), found_);
    ++session_.task.picked;
    if (!andContinue) {
        close();
        return;
    }
    found_ = {};
    message_.clear();
    // Has to come before the focus call, as it enables the originator box again.
    showLookUp();
    madeBy_.focus();
}

void PickAdditionForm::pickDocument() {
    // The picker offers the documents of the originator in the box, as its leaving writes it.
    session_.task.madeBy = POPIS::MADEBY.padded(upper(trim(madeBy_.text())));
    if (const std::optional<std::string> picked =
            documents::pickDocument(session_, session_.task.madeBy, clientDrg_.text()))
        clientDrg_.setText(trimRight(*picked));
}

void addDocumentsToIssue(Session& session) {
    PickAdditionForm(session).run();
}

} // namespace korlith::issue
