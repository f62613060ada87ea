/*
 * Leads the user through the import rows, with the values as read beside boxes holding the values
 * to save. showRow() fills the boxes from the cursor, showStatus() compares them with the
 * register, and values() gathers them for accept(). Accepting and rejecting go on through
 * moveOn(), stepping through step(), and both end in showRow() while a row is left. The sender's
 * codes of the row just left are kept in the session's memories, so keepCodes() has to run while
 * the cursor still stands on that row.
 */
#include "exchange/forms/document_import_form.h"

#include "core/forms/choices.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "exchange/forms/import_form.h"
#include "platform/base/text.h"
#include "register/forms/document_picker_form.h"

namespace korlith::exchange {
namespace {

constexpr forms::Colour red{255, 0, 0}, blue{0, 0, 255};

/// Shows a long value from its start, as it is read.
void showFromStart(forms::TextBox& box, std::string_view text) {
    box.setText(text);
    box.cursorToStart();
}

} // namespace

DocumentImportForm::DocumentImportForm(Session& session)
    : Form(session.desktop, "ACCPIMPT", "Import Document from Electronic Transmittal"), session_(session),
      rows_(importTable(session).cursor(TMPIMPT::TMPIMPT)) {
    // The choices are read again afterwards, so that a company added on the other screen can be
    // picked at once.
    forms::Button& findCompany = magnifier("FindMadeBy", newMadeBy_, "Companies", [this] {
        if (session_.screens.has(Screen::COMPANY))
            session_.open(Screen::COMPANY);
        readChoices();
    });
    // The picker starts from the originator in the session's task, which the originator box keeps
    // up to date. Leaving it without a choice keeps the number as it was.
    forms::Button& findDocument = magnifier("FindDrg", newDrg_, "Documents", [this] {
        if (const std::optional<std::string> picked =
                documents::pickDocument(session_, session_.task.madeBy, newDrg_.text()))
            newDrg_.setText(trimRight(*picked));
        showStatus();
    });
    forms::Button& acceptButton = button("Accept", "&Accept Document", [this] { accept(); });
    acceptButton.setCaptionColour(blue);
    forms::Button& rejectButton = button("Reject", "&Reject Document", [this] { reject(); });
    rejectButton.setCaptionColour(red);
    // Kept for showStatus(), which switches the button on and off with the originator.
    accept_ = &acceptButton;
    reject_ = &rejectButton;
    forms::Button& previous =
        pictureButton("Previous", forms::Icon::Up, "Previous Document", [this] { step(false); });
    forms::Button& next = pictureButton("Next", forms::Icon::Down, "Next Document", [this] { step(true); });
    // The preview may leave the cursor and the current folder elsewhere. Both are put back, so
    // that the boxes and the row under the cursor still belong together.
    forms::Button& print = pictureButton("Print", forms::Icon::Preview, "Print Results", [this] {
        const table::RowNumber shown = rows_.rowNumber();
        previewImportReport(session_);
        session_.files.setCurrentFolder(session_.project.dataLocation);
        rows_.goTo(shown);
    });
    // A box as wide as the title's, so that a long title neither widens the screen nor is cut off.
    existsAs_.italic();
    // A company chosen or typed can be accepted at once, without first leaving the box.
    const auto originatorChanged = [this] {
        session_.task.madeBy = companyRef(newMadeBy_.text());
        showStatus();
    };
    newMadeBy_.onChange(originatorChanged).onLeave(originatorChanged);
    newDrg_.onLeave([this] { showStatus(); });
    // The box shows the revision trimmed, as the key will hold it.
    newRevNo_.onLeave([this] {
        newRevNo_.setText(trim(newRevNo_.text()));
        showStatus();
    });
    // The counters and the values as read are shown, not typed, and the keyboard passes them by.
    for (forms::Control* box : std::initializer_list<forms::Control*>{
             &incoming_, &rejectedCount_, &acceptedCount_, &madeBy_, &clientDrg_, &title_, &existsAs_, &size_,
             &revNo_, &rese_, &mciNo_, &dateRecd_, &rete_, &link_})
        box->setEnabled(false);
    readChoices();
    setContent(forms::column(
        {forms::row({forms::fields({{"No. of Documents on Incoming Transmittal", incoming_}}),
                     forms::fields({{"No. Documents Rejected", rejectedCount_}}),
                     forms::fields({{"No. Documents Accepted", acceptedCount_}}), forms::stretch()}),
         forms::row(
             {forms::framed("As Read from Import File:", forms::fields({{"Originator", madeBy_},
                                                                        {"Document No.", clientDrg_},
                                                                        {"Doc. Title", title_},
                                                                        {"Exists As", existsAs_},
                                                                        {"Size", size_},
                                                                        {"Revision", revNo_},
                                                                        {"Issue Reason (to us)", rese_},
                                                                        {"Transmittal No.", mciNo_},
                                                                        {"Date Received", dateRecd_},
                                                                        {"Status", rete_},
                                                                        {"Link", link_}})),
              forms::framed("Save As:", forms::fields({{"Originator", forms::row({newMadeBy_, findCompany,
                                                                                  forms::stretch()})},
                                                       {"Document No.", forms::row({newDrg_, findDocument})},
                                                       {"Doc. Title", newTitle_},
                                                       {"Size", newSize_},
                                                       {"Revision", newRevNo_},
                                                       {"Issue Reason (to us)", newRese_},
                                                       {"Transmittal No.", newTrans_},
                                                       {"Date Received", newRecd_},
                                                       {"Status", newRete_}}))}),
         message_,
         forms::row({rejectButton, acceptButton, previous, next, print, forms::stretch(), quitButton()})}));
    // The cursor has to be placed before showRow() reads it. With an empty table the boxes stay
    // blank and "Accept" is disabled.
    rows_.first();
    showRow();
}

void DocumentImportForm::readChoices() {
    newMadeBy_.setChoices(companyChoices(session_.db()));
    newSize_.setChoices(codeChoices(session_.db(), CodeList::Sizes));
    newRese_.setChoices(codeChoices(session_.db(), CodeList::Reasons));
    newRete_.setChoices(codeChoices(session_.db(), CodeList::Statuses));
}

// Number, title, revision and link are taken afresh from each row. Transmittal number and date
// received are filled on the first row and then carry over as the user left them. The code boxes
// change when the sender's code does.
void DocumentImportForm::showRow() {
    Memories& memories = session_.memories;
    const Database& db = session_.db();
    const bool hasLink = !session_.project.wwwBasePath.empty();
    link_.setVisible(hasLink);
    // The flag lives in the session's memories, not in the form. The incoming total is taken once
    // here, so it stands still while handled rows drop out of view.
    if (memories.firstOne) {
        accepted_ = rejected_ = 0;
        incoming_.setText(std::to_string(importTable(session_).rowCount()));
    }
    rejectedCount_.setText(std::to_string(rejected_));
    acceptedCount_.setText(std::to_string(accepted_));
    const table::Cursor& row = rows_;
    madeBy_.setText(row.trimmed(TMPIMPT::MADEBY));
    clientDrg_.setText(row.trimmed(TMPIMPT::CLIENTDRG));
    title_.setText(row.trimmed(TMPIMPT::DRGTITLE));
    size_.setText(row.trimmed(TMPIMPT::DRGSIZE));
    revNo_.setText(row.trimmed(TMPIMPT::REVNO));
    rese_.setText(row.trimmed(TMPIMPT::DRGRESE));
    mciNo_.setText(row.trimmed(TMPIMPT::MCINO));
    // With no row or no date the box is left blank and nothing is formatted.
    dateRecd_.setText(
        row.onRow() && !row[TMPIMPT::DATERECD].empty() ? session_.dateText(row[TMPIMPT::DATERECD]) : "");
    rete_.setText(row.trimmed(TMPIMPT::DRGRETE));
    showFromStart(link_, row.trimmed(TMPIMPT::FILENAME));
    newDrg_.setText(row.trimmed(TMPIMPT::CLIENTDRG));
    newTitle_.setText(row.trimmed(TMPIMPT::DRGTITLE));
    newRevNo_.setText(row.trimmed(TMPIMPT::REVNO));
    // Kept apart from the link box, so values() passes the link on even when the project has no
    // web path and the box is hidden.
    newLink_ = row.trimmed(TMPIMPT::FILENAME);
    const bool first = memories.firstOne;
    if (first) {
        newTrans_.setText(row.trimmed(TMPIMPT::MCINO));
        // Today is proposed, not the date in the file, which stands in the box beside it.
        newRecd_.setDate(session_.clock.today());
    }
    // A code that is the same as on the row left last keeps the choice made for that row.
    if (first || row[TMPIMPT::MADEBY] != memories.prevMadeBy)
        newMadeBy_.setText(knownOriginator(db, row[TMPIMPT::MADEBY]));
    // If the sender's size "X" is unknown here and the user chooses "A1", a following row with "X"
    // keeps "A1". A row with "Y" is looked up afresh, and so is an "X" after it, because just the
    // last row's code is remembered.
    if (first || row[TMPIMPT::DRGSIZE] != memories.prevSize)
        newSize_.setText(knownCode(db, CodeList::Sizes, row[TMPIMPT::DRGSIZE]));
    if (first || row[TMPIMPT::DRGRESE] != memories.prevRese)
        newRese_.setText(knownCode(db, CodeList::Reasons, row[TMPIMPT::DRGRESE]));
    if (first || row[TMPIMPT::DRGRETE] != memories.prevRete)
        newRete_.setText(knownCode(db, CodeList::Statuses, row[TMPIMPT::DRGRETE]));
    if (first) {
        session_.task.drgSize = newSize_.text();
        session_.task.drgRese = newRese_.text();
        session_.task.drgRete = newRete_.text();
        // Cleared last; from now on the counters, the transmittal number and the date carry over
        // from row to row.
        memories.firstOne = false;
    }
    session_.task.madeBy = companyRef(newMadeBy_.text());
    message_.clear();
    // showStatus() leaves the message alone when the originator is empty, so this one stays on the
    // screen.
    if (newMadeBy_.text().empty()) {
        message_.setText("Originator Not Recognised");
        newMadeBy_.focus();
    }
    showStatus();
}

// Runs on each change of the originator, so it must cope with a half-typed name: until the company
// is known, "Accept" is off and the document is not looked up.
void DocumentImportForm::showStatus() {
    const bool known = !knownOriginator(session_.db(), newMadeBy_.text()).empty();
    accept_->setEnabled(known && rows_.onRow());
    if (!known) {
        existsAs_.setVisible(false);
        if (!newMadeBy_.text().empty())
            message_.setText("Originator Not Recognised");
        return;
    }
    const SaveAs shown = values();
    const std::string status = documentStatus(session_.db(), shown);
    message_.setText(status);
    // The register's own title, for comparison before a new revision overwrites it. A new document
    // has none, and the box is hidden below.
    const std::string title = trimRight(
        findDocument(session_.db(), DocumentKey(companyRef(shown.madeBy), shown.clientDrg))[POPIN::DRGTITLE]);
    showFromStart(existsAs_, title);
    existsAs_.setVisible(status != "New Document");
}

// The texts go out as they stand in the boxes; upper-casing and padding are left to the storing
// code. The initialisers must follow the order of the fields in SaveAs.
SaveAs DocumentImportForm::values() const {
    return {.madeBy = newMadeBy_.text(),
            .clientDrg = newDrg_.text(),
            .title = newTitle_.text(),
            .size = newSize_.text(),
            .revNo = newRevNo_.text(),
            .rese = newRese_.text(),
            .transNo = newTrans_.text(),
            .dateRecd = newRecd_.date(),
            .rete = newRete_.text(),
            .link = newLink_};
}

// Keeps the sender's codes, not the user's choices; those simply stay in their boxes until
// showRow() finds a different code.
void DocumentImportForm::keepCodes() {
    Memories& memories = session_.memories;
    memories.prevMadeBy = rows_[TMPIMPT::MADEBY];
    memories.prevSize = rows_[TMPIMPT::DRGSIZE];
    memories.prevRese = rows_[TMPIMPT::DRGRESE];
    memories.prevRete = rows_[TMPIMPT::DRGRETE];
}

// The values are gathered once, so what was checked and confirmed is what gets stored. Checking
// comes before the questions, so the user is not asked to confirm values that would be refused.
void DocumentImportForm::accept() {
    const SaveAs shown = values();
    try {
        checkSaveAs(session_.db(), shown);
    } catch (const Refusal& refusal) {
        message_.setText(refusal.what());
        // The refusal names the box to correct. The date is the one check left for the final
        // branch.
        if (refusal.control() == "NewMadeBy")
            newMadeBy_.focus();
        else if (refusal.control() == "NewDrg")
            newDrg_.focus();
        else if (refusal.control() == "NewTitle")
            newTitle_.focus();
        else if (refusal.control() == "NewSize")
            newSize_.focus();
        else if (refusal.control() == "NewRevNo")
            newRevNo_.focus();
        else if (refusal.control() == "NewRese")
            newRese_.focus();
        else
            newRecd_.focus();
        return;
    }
    // Answering no here or to the next question leaves the row, the register and the counters as
    // they were.
    if (revisionExists(session_.db(), shown) &&
        !desktop().askYesNo("This Revision Already Exists - do you want to mark it for reissue?", "Error"))
        return;
    if (!desktop().askYesNo("Accept Document", "Are You Sure"))
        return;
    // Must come before acceptDocument(), which removes the row from view.
    keepCodes();
    acceptDocument(session_, rows_, shown);
    // Counted after the write, so a failure that throws does not raise the count.
    ++accepted_;
    moveOn();
}

void DocumentImportForm::reject() {
    if (!desktop().askYesNo("Reject Document", "Are You Sure"))
        return;
    ++rejected_;
    // Without a current row there are no codes to keep and nothing to mark.
    if (rows_.onRow()) {
        keepCodes();
        rejectDocument(rows_);
    }
    moveOn();
}

void DocumentImportForm::moveOn() {
    // Rows that were stepped over are picked up from the end. With rows 1 to 3, where 1 and 2 were
    // skipped and 3 is accepted, next() fails and last() gives 2; after that comes 1, and then the
    // form closes.
    if (!rows_.next() && !rows_.last()) {
        desktop().tell("All Documents Processed", "All Done");
        close();
        return;
    }
    showRow();
}

// Stepping marks nothing, so the row stays in view for later. Number, title and revision typed for
// it are not kept, as showRow() reads them from the row again.
void DocumentImportForm::step(bool forward) {
    if (!rows_.onRow())
        return;
    keepCodes();
    const table::RowNumber here = rows_.rowNumber();
    // Past either end the cursor returns to the row it came from. The codes just kept match that
    // row, so the choices made for it remain.
    if (forward ? !rows_.next() : !rows_.previous())
        rows_.goTo(here);
    showRow();
}

} // namespace korlith::exchange
