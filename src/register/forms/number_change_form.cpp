/*
 * Carries out the change, merging or deletion of a document number from a single screen with two
 * pairs of boxes, the old number and the new. Leaving a "from" box copies its text to the "to" box
 * below, so the old number is filled in before the new one. The one action button gathers the
 * boxes into a request, lets `checkNumberChange` decide which of the three actions it amounts to,
 * and hands over to the method for it, which asks for confirmation before it touches the register.
 * A `Refusal` on the way ends up on the message line and the form stays open.
 */
#include "register/forms/number_change_form.h"

#include "core/forms/choices.h"
#include "platform/base/text.h"
#include "register/attachment_store.h"
#include "register/forms/document_picker_form.h"
#include "register/number_change.h"

namespace korlith::documents {

namespace {

// Each colour marks one of the three explanations at the foot of the form: blue for a change,
// green for a merge, red for a removal.
constexpr forms::Colour blue{0, 0, 255}, green{0, 128, 0}, red{255, 0, 0};

} // namespace

NumberChangeForm::NumberChangeForm(Session& session)
    : Form(session.desktop, "CHANDOCS", "Change Document Number"), session_(session), message_(messageLine()),
      fromMadeBy_(comboBox("OldMadeBy", 8)), fromClientDrg_(textBox("OldClientDrg", 30)),
      toMadeBy_(comboBox("NewMadeBy", 8)), toClientDrg_(textBox("NewClientDrg", 30)),
      reason_(textBox("Reason", 60)) {
    // Read once, so that both originator boxes offer the same companies.
    const std::vector<forms::Choice> companies = companyChoices(session.db());
    fromMadeBy_.setChoices(companies);
    toMadeBy_.setChoices(companies);
    fromMadeBy_.onLeave([this] { fromMadeByLeft(); });
    fromClientDrg_.upperCase().onLeave([this] { fromClientDrgLeft(); });
    toMadeBy_.onLeave([this] { session_.task.madeBy = POPIN::MADEBY.padded(upper(fromMadeBy_.text())); });
    toClientDrg_.upperCase();
    forms::Button& getMadeBy =
        magnifier("GetOriginator", fromMadeBy_, "Companies", [this] { session_.open(Screen::COMPANY); });
    // The button opens the company screen, so it is enabled only where the session has that
    // screen.
    getMadeBy.setEnabled(session.screens.has(Screen::COMPANY));
    forms::Button& getClientDrg =
        magnifier("GetDocumentNo", fromClientDrg_, "Documents", [this] { pickDocument(); });
    forms::Button& go =
        button("Change", "C&hange, Merge or Delete Document", [this] { changeMergeOrDelete(); });
    go.emphasised();

    // Makes one row of the explanations, heading and text in the same colour. The control names
    // are derived from `name`: "Merge" gives "MergeCaption" and "MergeText", so each call needs a
    // name of its own.
    const auto explained = [this](std::string_view name, std::string_view caption, std::string_view text,
                                  forms::Colour colour) {
        forms::Label& heading = label(std::string(name) + "Caption", caption);
        forms::Label& explanation = label(std::string(name) + "Text", text);
        heading.bold().coloured(colour);
        explanation.coloured(colour);
        return std::vector<forms::Item>{heading, explanation};
    };
    // Both rows of the number boxes have seven cells. The empty items in the second stand where
    // the first has its magnifier buttons, and keep the boxes of the two rows in line.
    setContent(forms::column({
        forms::heading("Change Document Number"),
        message_,
        forms::aligned({
            {forms::text("Change From:"), label("OldMadeByLabel", "&Originator").leadsTo(fromMadeBy_),
             fromMadeBy_, getMadeBy, label("OldClientDrgLabel", "&Document No.").leadsTo(fromClientDrg_),
             fromClientDrg_, getClientDrg},
            {forms::text("Change To:"), label("NewMadeByLabel", "O&riginator").leadsTo(toMadeBy_), toMadeBy_,
             forms::Item(), label("NewClientDrgLabel", "Document &No.").leadsTo(toClientDrg_), toClientDrg_,
             forms::Item()},
        }),
        forms::row({label("ReasonLabel", "Reason for &Change/Deletion").leadsTo(reason_), reason_,
                    forms::stretch()}),
        forms::paragraph("Use this feature to Change document numbers, to merge two documents or to delete a "
                         "document and all its revisions.",
                         90),
        forms::aligned({
            explained("Change", "To CHANGE a Document Number:",
                      "Enter Two DIFFERENT numbers (the new one should not exist already).", blue),
            explained("Merge", "To Merge Two Documents:",
                      "Enter Two DIFFERENT numbers (both of which exist already).", green),
            explained("Remove",
                      "To COMPLETELY REMOVE a Document:", "Leave both of the 'Change To' fields blank.", red),
        }),
        forms::row({forms::stretch(), go, quitButton()}),
    }));

    reason_.setText("Changed document Number");
    // Starts from the first row of POPIN, so that the boxes show a stored number as a pattern to
    // edit.
    table::Cursor stored = session.db().popin().cursor();
    stored.first();
    showDocument(stored);
}

// Only the first showing moves the focus. Coming back from another screen, such as the companies,
// leaves it where the user was.
void NumberChangeForm::comeIntoView() {
    if (!opened_) {
        opened_ = true;
        fromMadeBy_.focus();
    }
}

// Fills both pairs with the same number, so that the user need retype only the part that is to
// differ.
void NumberChangeForm::showDocument(const table::Record& document) {
    for (forms::ComboBox* box : {&fromMadeBy_, &toMadeBy_})
        box->setText(document.trimmed(POPIN::MADEBY));
    for (forms::TextBox* box : {&fromClientDrg_, &toClientDrg_})
        box->setText(document.trimmed(POPIN::CLIENTDRG));
}

// The task keeps the originator in capitals and padded to the width of its field, which is the
// form `pickDocument()` passes on; the "to" box gets the text just as typed. Any originator
// already entered there is overwritten.
void NumberChangeForm::fromMadeByLeft() {
    session_.task.madeBy = POPIN::MADEBY.padded(upper(fromMadeBy_.text()));
    toMadeBy_.setText(fromMadeBy_.text());
}

void NumberChangeForm::fromClientDrgLeft() {
    toClientDrg_.setText(fromClientDrg_.text());
}

void NumberChangeForm::pickDocument() {
    // The namespace is written out because the member of the same name hides the free function.
    // When nothing is picked, both number boxes keep their text.
    if (const std::optional<std::string> picked =
            documents::pickDocument(session_, session_.task.madeBy, fromClientDrg_.text())) {
        fromClientDrg_.setText(*picked);
        // The number was set by the program, so the copy to the "to" box is made here explicitly.
        fromClientDrgLeft();
    }
}

void NumberChangeForm::changeMergeOrDelete() {
    message_.setText("Just Checking...");
    // The originators are put in capitals here because their boxes, unlike the number boxes, do
    // not do it themselves.
    const NumberChangeRequest request{upper(fromMadeBy_.text()), fromClientDrg_.text(),
                                      upper(toMadeBy_.text()), toClientDrg_.text(), reason_.text()};
    try {
        // The keys are built inside the `try`, so that a `Refusal` from them is shown in the same
        // way as one from the check or from the action that follows.
        const DocumentKey from(request.fromMadeBy, request.fromClientDrg);
        const DocumentKey to(request.toMadeBy, request.toClientDrg);
        switch (checkNumberChange(session_.db(), request)) {
        case NumberChange::Change: change(from, to); break;
        case NumberChange::Merge: merge(from, to); break;
        case NumberChange::Delete: remove(from); break;
        }
    } catch (const Refusal& refusal) {
        message_.setText(refusal.what());
    }
}

void NumberChangeForm::change(const DocumentKey& from, const DocumentKey& to) {
    if (!desktop().askYesNo("Are You Sure", "Change Document Number"))
        return;
    message_.setText("Changing Document Inventory");
    const Database& db = session_.db();
    // The `false` asks for a plain change; `merge()` makes the same call with `true`.
    changeNumber(db, {session_.files, storeRoot(session_)}, false, from, to, progress());
    desktop().tell("Done!", "Completed Changing", forms::Sign::None);

    // `from` is looked up after it has been renamed, so an exact search would not do. The near one
    // brings up a neighbouring document, ready for the next change in a run of them.
    table::Cursor next = db.popin().cursor(POPIN::POPIN1);
    next.seekNear(from.key());
    fromMadeBy_.setText(next.trimmed(POPIN::MADEBY));
    // Keeps the document picker in step with the originator now shown.
    session_.task.madeBy = POPIN::MADEBY.padded(fromMadeBy_.text());
    fromClientDrg_.setText(next.trimmed(POPIN::CLIENTDRG));
    toClientDrg_.setText(next.trimmed(POPIN::CLIENTDRG));
    toClientDrg_.focus();
    toClientDrg_.cursorToEnd();
}

// Asks twice, and a "No" to the first question skips the second. After either "No" nothing has
// been changed, and the message that the number exists stays on the form.
void NumberChangeForm::merge(const DocumentKey& from, const DocumentKey& to) {
    message_.setText("No Good - New Number Already Exists");
    if (!desktop().askYesNo("Do you want to 'merge' the documents", "New Number already exists") ||
        !desktop().askYesNo("Are you sure you want to 'merge' the documents", "New Number already exists"))
        return;
    const Database& db = session_.db();
    changeNumber(db, {session_.files, storeRoot(session_)}, true, from, to, progress());
    desktop().tell("Done!", "Completed Changing", forms::Sign::None);
}

// Only the old number matters here; the "to" key that the caller has built is not used.
void NumberChangeForm::remove(const DocumentKey& document) {
    if (!desktop().askYesNo("This will delete the document : Are You Sure", "Delete Document Number"))
        return;
    message_.setText("Deleting from Document Inventory");
    deleteDocumentNumber(session_.db(), document, progress());
    desktop().tell("Done!", "Completed Deleting", forms::Sign::None);
}

} // namespace korlith::documents
