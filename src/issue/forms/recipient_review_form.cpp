/*
 * Lets the user go through the pending transmittals, change them and start the issue. row_ is the
 * grid's cursor; a row change runs showRecipient, which fills the boxes and keeps the reference in
 * shownRef_. Edits in the grid are written through row_, edits in the boxes through shown(), which
 * seeks that reference again. The session's task.printed is cleared on opening, and once the issue
 * screen leaves it true this screen closes.
 */
#include "issue/forms/recipient_review_form.h"

#include "core/forms/choices.h"
#include "core/work_tables.h"
#include "database/text_helpers.h"
#include "issue/forms/add_recipient_form.h"
#include "issue/forms/recipient_lines_form.h"
#include "issue/recipient_review.h"
#include "platform/base/text.h"
#include "platform/report/output.h"

namespace korlith::issue {

RecipientReviewForm::RecipientReviewForm(Session& session)
    : Form(session.desktop, "ISSUES", "Issues"), session_(session), tables_(reviewTables(session)),
      row_(tables_.transmittals.cursor(TMPIS)), grid_(add<forms::Grid>("Grid1", row_)),
      nameRef_(textBox("NameRef", 8)), drgRese_(comboBox("DrgRese", 2)), issuDate_(dateBox("IssuDate")),
      comment_(editBox("Comment", 64, 4)), documents_(editBox("DocList", 64, 8)),
      notes_(editBox("Notes", 64, 4)), message_(messageLine()),
      delete_(button("DeleteRecipient", "&Delete Recipient", [this] { deleteRecipient(); })),
      deleteAll_(button("ZapAll", "&Zap All Recipients", [this] { deleteAll(); })),
      review_(button("Review", "&Review Documents For : ", [this] { reviewDocuments(); })),
      issue_(button("IssueNow", "&Issue Documents && Produce Transmittals Now", [this] { issueNow(); })) {
    const Database& db = session.db();
    grid_.column(forms::Column("Recipient", POPTR::NAMEREF))
        .column(
            forms::Column("Reason", POPTR::DRGRESE)
                .upperCase()
                .writtenAsTyped()
                .onWrite([this](const table::Value& value) { changeReason(std::get<std::string>(value)); }))
        .column(forms::Column("Batch", POPTR::BATCH)
                    .upperCase()
                    .writtenAsTyped()
                    .onWrite([this](const table::Value& value) {
                        setRecipientBatch(tables_, row_, std::get<std::string>(value));
                    }))
        .lines(14);
    grid_.onRowChange([this] { showRecipient(); });

    nameRef_.setEnabled(false);
    forms::Button& lookUp =
        magnifier("GetRecipient", nameRef_, "Companies", [this] { session_.open(Screen::COMPANY); });
    lookUp.setEnabled(session.screens.has(Screen::COMPANY));
    drgRese_.selectOnEntry().setChoices(codeChoices(db, CodeList::Reasons));
    drgRese_.onLeave([this] { reasonLeft(); });
    // The date, comment and notes boxes write when they are left, and only if shown() still finds
    // the transmittal; with no recipient nothing is written.
    issuDate_.onLeave([this] {
        if (const table::Cursor transmittal = shown())
            setRecipientIssueDate(tables_, transmittal, issuDate_.date());
    });
    // The text is stored through encodeText and must be read back with uncodeText, as
    // showRecipient does.
    comment_.onLeave([this] {
        if (table::Cursor transmittal = shown())
            transmittal.set(POPTR::COMMENT, encodeText(comment_.text()));
    });
    notes_.onLeave([this] {
        if (table::Cursor transmittal = shown())
            transmittal.set(POPTR::NOTES, encodeText(notes_.text()));
    });
    documents_.readOnly().listing(62, 8);

    forms::Button& add = button("AddRecipient", "&Add Recipient", [this] { addRecipient(); });
    forms::Button& preview = pictureButton("Preview", forms::Icon::Preview, "Preview the distribution list",
                                           [this] { this->preview(); });
    for (forms::Button* button : {&add, &delete_, &deleteAll_})
        button->wide(20);
    issue_.emphasised().setEnabled(false);
    forms::Button& quit = quitButton([this] { this->quit(); });

    setContent(forms::column({
        forms::heading("Document Issues"),
        forms::row({
            forms::column({forms::above("&Grid", grid_), add, delete_, deleteAll_, forms::row({preview})}),
            forms::column({
                forms::fields({{"Recipient", forms::row({nameRef_, lookUp, forms::stretch()})},
                               {"Issue Reason (from us)", forms::row({drgRese_, forms::stretch()})},
                               {"Issue Date", forms::row({issuDate_, forms::stretch()})}}),
                comment_,
                documents_,
                notes_,
            }),
        }),
        message_,
        forms::row({review_, forms::stretch(), issue_, quit}),
    }));
    // Cleared before the first showing, as comeIntoView would close the screen at once if an
    // earlier issue had left it true.
    session.task.printed = false;
    row_.first();
}

void RecipientReviewForm::comeIntoView() {
    if (session_.task.printed) {
        close();
        return;
    }
    grid_.refresh();
    showRecipient();
    grid_.focus();
}

// Works with a cursor of its own, so that row_ does not move. Seeking by shownRef_ ties an edit to
// the recipient in the boxes, even if row_ already stands elsewhere when the box is left. If that
// reference is empty or gone, a new cursor that is on no row is returned, and the callers test for
// that.
table::Cursor RecipientReviewForm::shown() const {
    table::Cursor transmittal = tables_.transmittals.cursor(TMPIS);
    if (!shownRef_.empty())
        transmittal.seekExact(shownRef_);
    return transmittal.onRow() ? transmittal : tables_.transmittals.cursor(TMPIS);
}

// With no row the boxes and shownRef_ are emptied, while task.nameRef keeps its last value.
void RecipientReviewForm::showRecipient() {
    const bool any = row_.onRow();
    shownRef_ = any ? row_[POPTR::NAMEREF] : "";
    if (any)
        session_.task.nameRef = shownRef_;
    nameRef_.setText(trimRight(shownRef_));
    drgRese_.setText(any ? row_.trimmed(POPTR::DRGRESE) : "");
    issuDate_.setDate(any ? row_[POPTR::ISSUDATE] : Date());
    comment_.setText(any ? uncodeText(row_[POPTR::COMMENT]) : "");
    notes_.setText(any ? uncodeText(row_[POPTR::NOTES]) : "");
    const std::string list = any ? documentList(session_.db(), tables_.lines, shownRef_) : "";
    documents_.setText(list);
    review_.setCaption("&Review Documents For : " + trimRight(shownRef_));
    if (!any)
        message_.setText("No Recipients");
    else if (list.empty())
        message_.setText("No Documents");
    else
        message_.setText("Review Recipient Details - Click 'Issue Documents' When Ready");
    for (forms::Control* control : std::initializer_list<forms::Control*>{
             &delete_, &deleteAll_, &review_, &drgRese_, &issuDate_, &comment_, &notes_})
        control->setEnabled(any);
    // Issuing needs both a recipient and a registered issue screen; the constructor leaves the
    // button disabled until this has been worked out.
    issue_.setEnabled(any && session_.screens.has(Screen::ISSUEPRN));
}

void RecipientReviewForm::changeReason(std::string_view code) {
    setRecipientReason(session_.db(), tables_, row_, code);
}

// Compares the typed code, upper-cased and padded, with the stored one, so that just passing
// through the box does not set the reason again. The stored code typed in lower case, for example,
// counts as unchanged.
void RecipientReviewForm::reasonLeft() {
    const table::Cursor transmittal = shown();
    if (!transmittal || paddedCode(upper(drgRese_.text())) == transmittal[POPTR::DRGRESE])
        return;
    setRecipientReason(session_.db(), tables_, transmittal, upper(drgRese_.text()));
    grid_.refresh();
}

void RecipientReviewForm::addRecipient() {
    AddRecipientForm(session_, tables_).run();
    row_.first();
}

void RecipientReviewForm::deleteRecipient() {
    if (!row_ || !desktop().askYesNo("Delete Recipient", "Delete"))
        return;
    // A copy of the cursor steps back before the deletion, while row_ stays on the row to delete.
    // With A, B and C in that order, deleting B lands on A; deleting A finds nothing before it,
    // and first() gives B.
    table::Cursor before = row_;
    const bool hasBefore = before.previous();
    // The qualifier is needed, as the method of the same name hides the function.
    issue::deleteRecipient(tables_, row_);
    if (hasBefore)
        row_.seekExact(before[POPTR::NAMEREF]);
    else
        row_.first();
    grid_.refresh();
    grid_.focus();
}

void RecipientReviewForm::deleteAll() {
    if (!desktop().askYesNo("Delete All Recipients", "Zap List"))
        return;
    deleteAllRecipients(tables_);
    row_.first();
    grid_.refresh();
    grid_.focus();
}

void RecipientReviewForm::preview() {
    if (!row_)
        return;
    report::preview(desktop(), distributionListReport(session_, tables_));
    session_.files.setCurrentFolder(session_.project.dataLocation);
}

void RecipientReviewForm::reviewDocuments() {
    if (!row_)
        return;
    // A new list is made only if the recipient has no lines, so that existing edits are kept. The
    // lines screen opens after either answer.
    if (table::Cursor lines = tables_.lines.find(TMPIS2, row_[POPTR::NAMEREF]); !lines) {
        if (desktop().askYesNo("Create List Now", "No Documents", forms::Sign::Question)) {
            message_.setText("Making A New List of Documents to Issue");
            makeLines(session_.db(), tables_, row_);
        }
    }
    RecipientLinesForm(session_, tables_, row_).run();
}

void RecipientReviewForm::issueNow() {
    // No result is read here, so checkReasons can hold the issue back only by throwing, before the
    // issue screen opens.
    checkReasons(session_.db(), tables_.transmittals);
    session_.open(Screen::ISSUEPRN);
    if (session_.task.printed)
        close();
}

// Asks first but undoes nothing: changes already written to the pending tables stay.
void RecipientReviewForm::quit() {
    if (desktop().askYesNo("Are You Sure", "Exit"))
        close();
}

} // namespace korlith::issue
