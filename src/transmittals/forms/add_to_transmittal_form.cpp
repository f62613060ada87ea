/*
 * Runs a dialog in two stages. In the first, an originator and a document number are typed or
 * picked and then looked up against the transmittal's lines. A document that may be added gets
 * copies and sizes proposed and opens the second stage, where the first stage's boxes are locked.
 * Saving builds the new line from the boxes and the kept result of the lookup, adds it and closes
 * the form.
 */
#include "transmittals/forms/add_to_transmittal_form.h"

#include "core/forms/choices.h"
#include "platform/base/text.h"
#include "platform/table/table.h"
#include "register/forms/document_screens.h"

namespace korlith::transmittals {

AddToTransmittalForm::AddToTransmittalForm(Session& session, const table::Table& lines, std::string recipient,
                                           std::string_view drgRese)
    : Form(session.desktop, "ADD2TRAN", "Add Issue"), session_(session), lines_(lines),
      recipient_(std::move(recipient)), madeBy_(comboBox("MadeBy", 8)),
      companies_(magnifier("Companies", madeBy_, "Companies", [this] { session_.open(Screen::COMPANY); })),
      clientDrg_(textBox("ClientDrg", 30)), picker_(documents::documentScreens().pickDocument),
      documents_(magnifier("Documents", clientDrg_, "Documents", [this] { pickDocument(); })),
      more_(button("More", "&More...", [this] { lookUp(); })), message_(messageLine()),
      quit1_(quitButton({}, "Quit1")), drgTitle_(textBox("DrgTitle", 100).readOnly().shown(50)),
      revNo_(textBox("RevNo", 3).readOnly()), drgRese_(comboBox("DrgRese", 2)),
      fsCopies_(numberBox("FSCOPIES", 0, 99).plain()), fullSize_(comboBox("FULLSIZE", 2)),
      sdCopies_(numberBox("SDCOPIES", 0, 99).plain()), shotDown_(comboBox("SHOTDOWN", 2)),
      save_(button("Save", "&Save", [this] { save(); })),
      quit2_(pictureButton("Quit2", forms::Icon::Close, "Close", [this] { close(); })),
      details_(group("Details")) {
    madeBy_.setChoices(companyChoices(db()));
    madeBy_.setText(trimRight(session.task.madeBy));
    // pickDocument() reads the originator from the task and not from the box, so leaving the box
    // has to carry it over.
    madeBy_.onLeave([this] { session_.task.madeBy = companyRef(madeBy_.text()); });
    companies_.setEnabled(session.screens.has(Screen::COMPANY));
    // While the register supplies no picker, picker_ is an empty function, and calling it would
    // throw; the disabled button keeps pickDocument() from being reached.
    documents_.setEnabled(bool(picker_));
    clientDrg_.upperCase().setText(trimRight(session.task.clientDrg));
    drgRese_.setChoices(codeChoices(db(), CodeList::Reasons));
    drgRese_.setText(trimRight(drgRese));
    const std::vector<forms::Choice> sizes = codeChoices(db(), CodeList::Sizes);
    fullSize_.setChoices(sizes);
    shotDown_.setChoices(sizes);
    save_.emphasised();

    details_.holding(forms::column({
        forms::fields(
            {{"Doc. Title", drgTitle_}, {"Revision", revNo_}, {"Issue &Reason (from us)", drgRese_}}),
        forms::aligned({
            {forms::text("Full Size"), forms::fields({{"Copies", fsCopies_}}),
             forms::fields({{"Size", fullSize_}})},
            {forms::text("Reduced"), forms::fields({{"Copies", sdCopies_}}),
             forms::fields({{"Size", shotDown_}})},
        }),
        forms::row({forms::stretch(), save_, quit2_}),
    }));
    setContent(forms::column({
        forms::heading("Add Document to Transmittal"),
        forms::fields({{"&Originator", forms::row({madeBy_, companies_, forms::stretch()})},
                       {"Document &No.", forms::row({clientDrg_, documents_})}}),
        forms::row({message_, more_, quit1_}),
        details_,
    }));
    // The details stay hidden until lookUp() has found a document that may be added, so Save
    // cannot be pressed while found_ is still empty.
    details_.setVisible(false);
}

// In the second stage the originator box is disabled, so the focus is left where it is.
void AddToTransmittalForm::comeIntoView() {
    if (!secondStage_)
        madeBy_.focus();
}

// Leaving the picker without a choice keeps the number already typed.
void AddToTransmittalForm::pickDocument() {
    if (const std::optional<std::string> picked = picker_(session_, session_.task.madeBy, clientDrg_.text()))
        clientDrg_.setText(trimRight(*picked));
}

// Each try replaces found_ whole and shows its message, title and revision, so nothing of an
// earlier try stays on the form. A document that may not be added leaves the form in its first
// stage, ready for another number.
void AddToTransmittalForm::lookUp() {
    found_ = lookUpDocument(db(), lines_, recipient_, madeBy_.text(), clientDrg_.text());
    message_.setText(found_.message);
    drgTitle_.setText(trimRight(found_.drgTitle));
    revNo_.setText(trimRight(found_.revNo));
    if (!found_.addable)
        return;
    // The key is put in upper case just as save() does it, so the copies proposed here belong to
    // the document that will be stored.
    showCopies(getIssueType(db(), recipient_, DocumentKey(upper(madeBy_.text()), upper(clientDrg_.text()))));
    toSecondStage();
}

void AddToTransmittalForm::showCopies(const Copies& copies) {
    fsCopies_.setValue(copies.fsCopies);
    fullSize_.setText(trimRight(copies.fullSize));
    sdCopies_.setValue(copies.sdCopies);
    shotDown_.setText(trimRight(copies.shotDown));
}

// There is no way back from here: nothing resets secondStage_. Locking both boxes keeps the key
// that save() reads from them in step with found_; otherwise the revision of one document could be
// stored under the number of another.
void AddToTransmittalForm::toSecondStage() {
    secondStage_ = true;
    madeBy_.setEnabled(false);
    clientDrg_.setEnabled(false);
    for (forms::Button* button : {&companies_, &documents_, &more_, &quit1_})
        button->setVisible(false);
    details_.setVisible(true);
    // Quit1 has just been hidden, so Quit2 takes over as the cancelling button.
    quit2_.cancels();
    drgRese_.focus();
}

void AddToTransmittalForm::save() {
    // The revision and drawing number come from the lookup as it found them, not from the trimmed
    // text on display.
    const NewLine line{
        .document = DocumentKey(upper(madeBy_.text()), upper(clientDrg_.text())),
        .revNo = found_.revNo,
        .drgNo = found_.drgNo,
        .drgRese = drgRese_.text(),
        .copies = {fsCopies_.value(), fullSize_.text(), sdCopies_.value(), shotDown_.text()},
    };
    // When addLine() throws, close() is not reached and the form stays open with its entries.
    addLine(db(), lines_, session_.task.issuRef, recipient_, line);
    close();
}

} // namespace korlith::transmittals
