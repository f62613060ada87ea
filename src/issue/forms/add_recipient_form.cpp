/*
 * Adds recipients to the pending transmittals one at a time, beside a list of those already there.
 * The companies are read once, when the form is made, and that reading supplies both the choices
 * and the set against which typed references are checked. Both save actions test the recipient,
 * then the reason, then whether the recipient is already listed, and add through the same method.
 * Save & Continue refuses a blank or listed recipient and stays open, where Save & Return simply
 * closes.
 */
#include "issue/forms/add_recipient_form.h"

#include "core/forms/choices.h"
#include "issue/recipient_review.h"
#include "platform/base/text.h"

namespace korlith::issue {

AddRecipientForm::AddRecipientForm(Session& session, const IssueTables& tables)
    : Form(session.desktop, "ADDRECIP", "Add New Recipient"), session_(session), tables_(tables),
      recipients_(editBox("Recipients", 16, 8)), nameRef_(comboBox("NameRef", 8)),
      drgRese_(comboBox("DrgRese", 2)) {
    std::vector<forms::Choice> companies;
    for (const table::Cursor& company : session.db().popnm().rows(POPNM::POPNM)) {
        // Skipping finished companies here keeps them out of `offered_` too, so typing such a
        // reference counts as entering none.
        if (company[POPNM::FINISHED])
            continue;
        companies.push_back({company.trimmed(POPNM::NAMEREF), company.trimmed(POPNM::NAME)});
        // Stored untrimmed, unlike the choice shown, because recipient() searches with the
        // full-width reference.
        offered_.insert(company[POPNM::NAMEREF]);
    }
    nameRef_.selectOnEntry().setChoices(companies);
    drgRese_.selectOnEntry().setChoices(codeChoices(session.db(), CodeList::Reasons));
    recipients_.readOnly().listing(14, 8);

    forms::Button& saveContinue = button("SaveContinue", "Save && &Continue", [this] { saveAndContinue(); });
    forms::Button& saveReturn = button("SaveReturn", "Save && &Return", [this] { saveAndReturn(); });
    saveReturn.emphasised();
    setContent(forms::column({
        forms::heading("Add Recipient"),
        forms::row({
            forms::above("Recipients", recipients_),
            forms::column({
                forms::fields({{"&Recipient", forms::row({nameRef_, forms::stretch()})},
                               {"&Issue Reason (from us)", forms::row({drgRese_, forms::stretch()})}}),
                forms::stretch(),
            }),
        }),
        forms::row({forms::stretch(), saveContinue, saveReturn, quitButton()}),
    }));
}

void AddRecipientForm::comeIntoView() {
    showRecipients();
}

void AddRecipientForm::showRecipients() {
    recipients_.setText(recipientList(tables_.transmittals));
    nameRef_.focus();
}

// Answers the typed reference in upper case at full width, or a blank one when it is not among
// those offered, so that callers need a single isBlank() test for both cases.
std::string AddRecipientForm::recipient() const {
    const std::string typed = companyRef(upper(trim(nameRef_.text())));
    return offered_.contains(typed) ? typed : companyRef("");
}

void AddRecipientForm::add(const std::string& nameRef) {
    addRecipient(session_.db(), tables_, nameRef, upper(drgRese_.text()), session_.task.issuDate);
}

void AddRecipientForm::saveAndContinue() {
    const std::string nameRef = recipient();
    if (isBlank(nameRef))
        throw Refusal("Recipient. Must Be Entered", "Error", "NameRef");
    if (isBlank(drgRese_.text()))
        throw Refusal("Reason For Issue Must Be Entered", "Error", "DrgRese");
    if (isRecipient(tables_.transmittals, nameRef))
        throw Refusal("Recipient Already Exists", "Error", "NameRef");
    add(nameRef);
    // Shows the new recipient in the list and puts the focus back on the entry for the next one.
    showRecipients();
}

void AddRecipientForm::saveAndReturn() {
    const std::string nameRef = recipient();
    if (isBlank(nameRef)) {
        close();
        return;
    }
    // The reason is asked for before a recipient already listed lets the screen close.
    if (isBlank(drgRese_.text())) {
        showRecipients();
        throw Refusal("Reason for Issue Must Be Entered", "Error", "DrgRese");
    }
    if (isRecipient(tables_.transmittals, nameRef)) {
        close();
        return;
    }
    add(nameRef);
    close();
}

} // namespace korlith::issue
