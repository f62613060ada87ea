/*
 * Shows a transmittal's header and lines from the tables given, and lets the user correct, add,
 * delete and put them out. The grid's current row drives the boxes: loadLine() fills them, and
 * leaving an editable box writes its field back through writeLine(). The stored transmittal is
 * identified by session.task.issuRef throughout, so that must be set before the form is used. The
 * output commands first check that the transmittal has lines.
 */
#include "transmittals/forms/transmittal_details_form.h"

#include "core/forms/choices.h"
#include "database/code_lookups.h"
#include "database/issue_type.h"
#include "platform/base/text.h"
#include "transmittals/forms/add_to_transmittal_form.h"
#include "transmittals/forms/transmittal_output.h"
#include "transmittals/transmittal_register.h"

namespace korlith::transmittals {

TransmittalDetailsForm::TransmittalDetailsForm(Session& session, const DetailsTables& tables)
    : Form(session.desktop, "TRANDETL", "Transmittal Note Details"), session_(session), tables_(tables),
      header_(tables.header.cursor(detailsHeaderOrder)), lines_(tables.lines.cursor(detailsLinesOrder)),
      nameRef_(textBox("NameRef", 8).readOnly()), mciNo_(textBox("MCINO", 8).readOnly()),
      issuDate_(dateBox("IssuDate")), message_(messageLine("MESSAGE")),
      grid_(add<forms::Grid>("Grid1", lines_)), madeBy_(textBox("MadeBy", 8).readOnly()),
      clientDrg_(textBox("ClientDrg", 30).readOnly()), revNo_(textBox("RevNo", 3).readOnly()),
      drgRese_(comboBox("DrgRese", 2)), fsCopies_(numberBox("FSCOPIES", 0, 99).plain()),
      fullSize_(comboBox("FULLSIZE", 2)), sdCopies_(numberBox("SDCOPIES", 0, 99).plain()),
      shotDown_(comboBox("SHOTDOWN", 2)),
      preview_(
          pictureButton("PrintPrv", forms::Icon::Preview, "Preview Transmittal", [this] { preview(); })) {
    // The header's fields are read from this cursor, so it has to stand on its row before anything
    // is shown.
    header_.first();
    grid_.column(forms::Column("Originator", POPIS::MADEBY))
        .column(forms::Column("Document Number", POPIS::CLIENTDRG))
        .column(forms::Column("Rev.", POPIS::REVNO).width(4))
        .column(forms::Column("Issue Type", 16,
                              [](const table::Record& line) { return issueType(Copies::of(line)); }))
        .column(forms::Column("Issue Reason (from us)", 30,
                              [this](const table::Record& line) {
                                  // The line holds only the reason's code; the description is
                                  // looked up for each row shown.
                                  return getDescByRef(db(), {CodeList::Reasons, line[POPIS::DRGRESE]});
                              })
                    .stretch())
        .lines(10)
        .wholeWidth()
        .setReadOnly(true);
    // Activating a row does the same as the preview button, and the test keeps it from opening a
    // preview screen that this session does not have.
    grid_.onRowChange([this] { loadLine(); }).onActivate([this] {
        if (preview_.isEnabled())
            preview();
    });

    // The date belongs to the header, so it goes through changeDate() and not through writeLine()
    // like the boxes below.
    issuDate_.onLeave([this] { changeDate(); });
    drgRese_.setChoices(codeChoices(db(), CodeList::Reasons));
    const std::vector<forms::Choice> sizes = codeChoices(db(), CodeList::Sizes);
    fullSize_.setChoices(sizes);
    shotDown_.setChoices(sizes);
    // Each of these handlers takes the value from its box first and then sets that one field, so
    // the other fields of the line stay as stored. Codes are put in upper case, so "a" typed is
    // written as "A".
    drgRese_.onLeave([this] {
        writeLine([code = upper(drgRese_.text())](table::Row& line) { line.set(POPIS::DRGRESE, code); });
    });
    fsCopies_.onLeave([this] {
        writeLine([copies = fsCopies_.value()](table::Row& line) { line.set(POPIS::FSCOPIES, copies); });
    });
    fullSize_.onLeave([this] {
        writeLine([size = upper(fullSize_.text())](table::Row& line) { line.set(POPIS::FULLSIZE, size); });
    });
    sdCopies_.onLeave([this] {
        writeLine([copies = sdCopies_.value()](table::Row& line) { line.set(POPIS::SDCOPIES, copies); });
    });
    shotDown_.onLeave([this] {
        writeLine([size = upper(shotDown_.text())](table::Row& line) { line.set(POPIS::SHOTDOWN, size); });
    });

    forms::Button& add = button("Add", "&Add Document", [this] { addDocument(); });
    forms::Button& remove = button("Delete", "&Delete", [this] { deleteLine(); });
    // The local variables print, browser and mail share names with functions, so the handlers call
    // the members through this.
    forms::Button& print =
        pictureButton("PrintBtn", forms::Icon::Print, "Print Transmittal", [this] { this->print(); });
    forms::Button& browser = pictureButton("Browser", forms::Icon::WebPage, "View Transmittal in Browser ",
                                           [this] { showPage(); });
    forms::Button& mail =
        pictureButton("EMail", forms::Icon::Mail, "Email Transmittal", [this] { this->mail(); });
    preview_.setEnabled(session.screens.has(Screen::TransmittalPreview));
    // Mail is hidden where the installation cannot send it, while the preview is only disabled
    // where its screen is lacking.
    mail.setVisible(session.installation.canMail());

    setContent(forms::column({
        forms::heading("Transmittal Note Details"),
        forms::row({forms::fields({{"Recipient", nameRef_}}), forms::fields({{"TransNo", mciNo_}}),
                    forms::fields({{"Issue &Date", issuDate_}}), forms::stretch()}),
        message_,
        forms::above("&Grid", grid_),
        forms::row(
            {forms::fields({{"Originator", madeBy_}, {"Document No.", clientDrg_}, {"Revision", revNo_}}),
             forms::aligned({
                 {forms::text("Issue Reason (from us) [Doc]"), drgRese_},
                 {forms::text("Full Size"), forms::fields({{"Copies", fsCopies_}}),
                  forms::fields({{"Size", fullSize_}})},
                 {forms::text("Reduced"), forms::fields({{"Copies", sdCopies_}}),
                  forms::fields({{"Size", shotDown_}})},
             }),
             forms::stretch()}),
        forms::row({add, remove, preview_, print, browser, mail, forms::stretch(), quitButton()}),
    }));
}

// The header is reread and the boxes are filled afresh, so changes made meanwhile become visible.
// The selection goes back to the first line.
void TransmittalDetailsForm::comeIntoView() {
    header_.reread();
    nameRef_.setText(header_.trimmed(POPTR::NAMEREF));
    issuDate_.setDate(header_[POPTR::ISSUDATE]);
    mciNo_.setText(header_.trimmed(POPTR::MCINO));
    lines_.first();
    grid_.refresh();
    loadLine();
    grid_.focus();
}

// The values come from the lines cursor, which the grid shares, so the boxes follow the selected
// row. The first three are for display; the other five are the ones whose handlers write back.
void TransmittalDetailsForm::loadLine() {
    // With no line current the boxes keep what they showed, and leaving them writes nothing.
    if (!lines_.onRow())
        return;
    madeBy_.setText(lines_.trimmed(POPIS::MADEBY));
    clientDrg_.setText(lines_.trimmed(POPIS::CLIENTDRG));
    revNo_.setText(lines_.trimmed(POPIS::REVNO));
    drgRese_.setText(lines_.trimmed(POPIS::DRGRESE));
    fsCopies_.setValue(lines_[POPIS::FSCOPIES]);
    fullSize_.setText(lines_.trimmed(POPIS::FULLSIZE));
    sdCopies_.setValue(lines_[POPIS::SDCOPIES]);
    shotDown_.setText(lines_.trimmed(POPIS::SHOTDOWN));
}

// The header cursor goes along with the stored transmittal's reference, so that the screen's copy
// and the stored transmittal can take the same date.
void TransmittalDetailsForm::changeDate() {
    changeIssueDate(db(), session_.task.issuRef, header_, issuDate_.date());
}

// Passes a change of one field to changeLine() for the current line. Leaving the full-size copies
// box at 3, for example, arrives here as a function that sets FSCOPIES to 3. A false answer means
// the line could not be changed because it has gone, and the user is told so.
void TransmittalDetailsForm::writeLine(const std::function<void(table::Row&)>& change) {
    if (changeLine(db(), session_.task.issuRef, recipient(), lines_, change)) {
        grid_.refresh();
        return;
    }
    // The grid is refreshed before the message, so the list behind it is already up to date.
    grid_.refresh();
    desktop().tell(lineGone, "Problem");
}

void TransmittalDetailsForm::addDocument() {
    // The recipient is put back into the task first, since the company register reached from the
    // dialog may change it there.
    session_.task.nameRef = recipient();
    // The dialog gets the same lines table that the grid shows, so the added line appears here
    // too. The current line's reason is offered for the new one.
    AddToTransmittalForm(session_, tables_.lines, recipient(), lines_[POPIS::DRGRESE]).run();
}

void TransmittalDetailsForm::deleteLine() {
    // After the last line in the list has gone there is nothing to ask about.
    if (!lines_.onRow())
        return grid_.focus();
    // No and Cancel both leave the line alone.
    if (desktop().askYesNoCancel("Are You Sure", "Delete Document From Transmittal") != forms::Answer::Yes)
        return;
    message_.setText("Deleting Document from Transmittal");
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the one that deletes the line.
    const bool stored = transmittals::deleteLine(db(), session_.task.issuRef, recipient(), lines_);
    grid_.refresh();
    message_.clear();
    // The message is given only after the grid has been refreshed and the progress text cleared.
    if (!stored)
        desktop().tell(lineGone, "Problem");
    grid_.focus();
}

// The lines are checked before the screen opens, so an empty transmittal is caught here and not in
// the preview.
void TransmittalDetailsForm::preview() {
    checkHasLines(db(), session_.task.issuRef, false);
    session_.open(Screen::TransmittalPreview);
}

void TransmittalDetailsForm::print() {
    checkHasLines(db(), session_.task.issuRef, false);
    message_.setText("Printing Transmittal :" + session_.task.issuRef);
    // The destructor clears the message line on every way out, also when printTransmittal()
    // throws; a plain call after it would be skipped then and the text would stay.
    struct Clearing {
        forms::MessageLine& line;
        ~Clearing() { line.clear(); }
    } clearing{message_};
    printTransmittal(session_, session_.task.issuRef);
}

void TransmittalDetailsForm::showPage() {
    checkHasLines(db(), session_.task.issuRef, false);
    showTransmittalPage(session_, session_.task.issuRef);
}

// The address is checked before the lines, and the one found is kept and passed on, so the mail
// goes to the address that was checked.
void TransmittalDetailsForm::mail() {
    const std::string email = checkEmailAddress(db(), recipient());
    checkHasLines(db(), session_.task.issuRef, true);
    // The transmittal's number comes from the header row, the same value that the TransNo box
    // shows.
    mailTransmittal(session_, session_.task.issuRef, email, header_[POPTR::MCINO]);
}

} // namespace korlith::transmittals
