/*
 * Receives documents in two stages on one form. The first takes originator and number; `more()`
 * then looks the document up, locks those boxes and opens the details, leaving the known revisions
 * and the "new document" mark in `session_.memories`, where the later checks read them. `save()`
 * gathers the boxes into a `Receipt`, has it checked and stored, and either closes the form or
 * goes back to the first stage. The session's task carries reason, status, transmittal number and
 * date from one receipt to the next, so a batch that arrived together need not be typed afresh.
 * The save buttons stay disabled until `more()` has run.
 */
#include "register/forms/receipt_form.h"

#include "core/forms/choices.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"

namespace korlith::documents {

namespace {

/// A control that Tab passes over, so that a run of boxes can be filled without a stop.
template <typename Kind>
Kind& outOfTabOrder(Kind& control) {
    // The control comes back with its own type, so the call can wrap the making of a button in the
    // constructor's initialiser list.
    control.leaveTabOrder();
    return control;
}

/// Focuses the box with its text selected, so that typing replaces it, as Tab into it does.
void focusSelected(forms::TextBox& box) {
    box.focus();
    box.selectAll();
}

} // namespace

// The members are set up in the order in which the class declares them. Each magnifier is made
// from the box it belongs to, so `madeBy_` and `clientDrg_` must stay declared ahead of their
// buttons.
ReceiptForm::ReceiptForm(Session& session, std::function<void()> received)
    : Form(session.desktop, "DOCUADD", "Add Document"), session_(session), screens_(documentScreens()),
      received_(std::move(received)), inHand_(session.task.madeBy, session.task.clientDrg),
      madeBy_(comboBox("Originator", 8)),
      getMadeBy_(outOfTabOrder(
          magnifier("GetOriginator", madeBy_, "Companies", [this] { session_.open(Screen::COMPANY); }))),
      clientDrg_(textBox("DocumentNo", 30)),
      getClientDrg_(
          outOfTabOrder(magnifier("GetDocumentNo", clientDrg_, "Documents", [this] { pickDocument(); }))),
      more_(button("More", "&More...", [this] { more(); })), details_(group("Details")),
      title_(textBox("Title", 100)),
      spellCheck_(outOfTabOrder(
          pictureButton("SpellCheck", forms::Icon::SpellCheck, "Check the spelling",
                        [this] { title_.checkSpelling("Checking Spelling in 'Document Title'"); }))),
      revNo_(textBox("Revision", 3)), drgRese_(comboBox("Reason", 2)), dateRecd_(dateBox("DateRecd")),
      transNo_(textBox("TransNo", 15)), drgSize_(comboBox("Size", 2)), drgRete_(comboBox("Status", 2)),
      previous_(editBox("PrevRevisions", 72, 6)), message_(messageLine()),
      saveContinue_(button("SaveContinue", "Save && &Continue", [this] { save(true); })),
      save_(button("Save", "&Save", [this] { save(false); })) {
    const Database& db = session.db();
    madeBy_.selectOnEntry().onLeave(
        [this] { session_.task.madeBy = POPIN::MADEBY.padded(upper(madeBy_.text())); });
    getMadeBy_.setEnabled(session.screens.has(Screen::COMPANY));
    // `pickDocument()` calls through `screens_.pickDocument` without testing it, so the button
    // must be disabled where there is none.
    getClientDrg_.setEnabled(bool(screens_.pickDocument));
    clientDrg_.upperCase();
    title_.upperCase().shown(60);
    // The boxes of a new revision open as it is typed, so that Tab leads on into them.
    revNo_.upperCase()
        .onChange([this] { setDetailsEnabled(isNewRevision(normalRevision(revNo_.text()))); })
        .onLeave([this] { revisionLeft(); });
    drgRese_.setChoices(codeChoices(db, CodeList::Reasons));
    drgSize_.setChoices(codeChoices(db, CodeList::Sizes));
    drgRete_.setChoices(codeChoices(db, CodeList::Statuses));
    for (forms::ComboBox* box : {&drgRese_, &drgSize_, &drgRete_})
        box->selectOnEntry();
    transNo_.upperCase();
    outOfTabOrder(previous_.readOnly());
    // Its lines are laid out in columns of characters.
    previous_.fixedPitch();
    // This description is both caption and switch. When it is empty, the transmittal box is hidden
    // below and `receipt()` leaves the number blank, whatever the box holds.
    const std::string transLabel = trimRight(getDescByRef(db, "0TR"));
    forms::Button& quit = quitButton();

    details_.holding(forms::column({
        forms::fields({{"Title", forms::row({title_, spellCheck_})},
                       {"Revision", revNo_},
                       {"Issue Reason (to us)", drgRese_},
                       {"Date Received", dateRecd_},
                       {transLabel.empty() ? "Transmittal No." : transLabel, transNo_},
                       {"Size", drgSize_},
                       {"Status", drgRete_}}),
        previous_,
    }));
    setContent(forms::column({
        forms::heading("Add Document"),
        forms::fields({{"Originator", forms::row({madeBy_, getMadeBy_, forms::stretch()})},
                       {"Document No.", forms::row({clientDrg_, getClientDrg_, more_})}}),
        details_,
        message_,
        forms::row({forms::stretch(), saveContinue_, save_, quit}),
    }));
    hasTransNo_ = !transLabel.empty();
    transNo_.setVisible(hasTransNo_);
    madeBy_.setText(trimRight(session.task.madeBy));
    clientDrg_.setText(trimRight(session.task.clientDrg));
    // Called last, when all the controls exist and have their first texts, to put the form into
    // its opening state.
    toStageOne();
}

// Texts already typed are kept; only blank boxes are refilled. `continuing_` counts for one
// showing: the exchange clears it as it is read, so after a "Save & Continue" the focus goes to
// the number once, and to the originator from then on. The cast gives both branches of the choice
// a common type, as the two boxes are of different classes.
void ReceiptForm::comeIntoView() {
    // The company register may have been opened from here.
    madeBy_.setChoices(companyChoices(session_.db()));
    if (isBlank(madeBy_.text()))
        madeBy_.setText(trimRight(inHand_.madeBy()));
    if (isBlank(clientDrg_.text()))
        clientDrg_.setText(trimRight(inHand_.clientDrg()));
    // At the first stage the user starts again from the originator, unless a save has just led there.
    if (!details_.isVisible())
        (std::exchange(continuing_, false) ? static_cast<forms::Control&>(clientDrg_) : madeBy_).focus();
}

// Hides the details without emptying them. A title left from the last document is therefore still
// there when `more()` opens a new one, which is why `more()` selects the text of the box it
// focuses.
void ReceiptForm::toStageOne() {
    details_.setVisible(false);
    madeBy_.setEnabled(true);
    clientDrg_.setEnabled(true);
    for (forms::Button* button : {&getMadeBy_, &getClientDrg_, &more_})
        button->setVisible(true);
    saveContinue_.setEnabled(false);
    save_.setEnabled(false);
    message_.clear();
}

// Covers the boxes that describe a revision. Title and size belong to the document itself and stay
// open whatever the revision is.
void ReceiptForm::setDetailsEnabled(bool enabled) {
    drgRese_.setEnabled(enabled);
    transNo_.setEnabled(enabled);
    dateRecd_.setEnabled(enabled);
    drgRete_.setEnabled(enabled);
}

void ReceiptForm::more() {
    // Both tests come before anything is altered, so a refusal leaves the form and the session as
    // they were. The last argument is the name under which the constructor made the box concerned.
    if (isBlank(madeBy_.text()))
        throw Refusal("Sorry, you must complete the Originator BEFORE entering details", "Error",
                      "Originator");
    if (isBlank(clientDrg_.text()))
        throw Refusal("Sorry, you must complete the Document Number BEFORE entering details", "Error",
                      "DocumentNo");
    continuing_ = false;
    Memories& memories = session_.memories;
    session_.task.madeBy = POPIN::MADEBY.padded(upper(madeBy_.text()));
    session_.task.clientDrg = POPIN::CLIENTDRG.padded(clientDrg_.text());
    // Emptied before the lookup, so that the revisions of the document handled before cannot be
    // taken for those of this one.
    memories.revList.clear();
    memories.newDoc = false;
    previous_.setText("");
    setDetailsEnabled(false);
    // `save()` puts the date of each receipt into the task, so the next document starts with the
    // date of the last.
    dateRecd_.setDate(session_.task.date);

    // Looked up before the form changes over; if this throws, the user is still at the first stage
    // with both boxes open.
    const DocumentState state =
        lookUpDocument(session_.db(), {madeBy_.text(), clientDrg_.text()}, session_.project.dateOrder);
    details_.setVisible(true);
    // `receipt()` reads the number from these boxes again, so they are locked to make sure that
    // the document saved is the one looked up here.
    madeBy_.setEnabled(false);
    clientDrg_.setEnabled(false);
    for (forms::Button* button : {&getMadeBy_, &getClientDrg_, &more_})
        button->setVisible(false);
    saveContinue_.setEnabled(true);
    save_.setEnabled(true);
    // A known document mostly needs just its new revision, so the focus goes there; a new one
    // needs its title first and has no earlier revisions to show.
    if (state.found) {
        message_.setText("Existing Document");
        title_.setText(state.title);
        drgSize_.setText(state.size);
        previous_.setVisible(true);
        previous_.setText(state.previousRevisions);
        memories.revList = state.revList;
        focusSelected(revNo_);
    } else {
        message_.setText("New Document");
        memories.newDoc = true;
        previous_.setVisible(false);
        focusSelected(title_);
    }
    // The details have appeared, with or without the list of previous revisions, so the height is
    // worked out again.
    fitHeight();
}

// Expects the revision as `normalRevision` gives it. With A and B in `revList`, "C" is new, while
// "B" and a blank are not.
bool ReceiptForm::isNewRevision(const std::string& revNo) const {
    return !isBlank(revNo) && !isListed(session_.memories.revList, revNo);
}

// Three cases. A blank revision closes and empties its boxes; a new one opens them and fills them
// from the task; one already listed leaves their texts alone. For a new revision the reason,
// transmittal number and status in the boxes are replaced by those in the task, so a caller that
// wants to keep what was typed must store it in the task first, as `save()` does.
void ReceiptForm::revisionLeft() {
    const std::string revNo = normalRevision(revNo_.text());
    revNo_.setText(trimRight(revNo));
    if (isBlank(revNo)) {
        setDetailsEnabled(false);
        drgRese_.setText("");
        transNo_.setText("");
        dateRecd_.setDate({});
        drgRete_.setText("");
    } else if (isNewRevision(revNo)) {
        setDetailsEnabled(true);
        // Only an empty date is filled in; one that the user has entered stays.
        if (dateRecd_.date().empty())
            dateRecd_.setDate(session_.task.date);
        drgRese_.setText(trimRight(session_.task.drgRese));
        transNo_.setText(trimRight(session_.task.transNo));
        drgRete_.setText(trimRight(session_.task.drgRete));
    }
}

// The combo boxes are put in capitals here; the text boxes do so as they are typed in.
Receipt ReceiptForm::receipt() const {
    Receipt receipt;
    receipt.document = DocumentKey(upper(madeBy_.text()), clientDrg_.text());
    receipt.title = title_.text();
    receipt.size = upper(drgSize_.text());
    receipt.revNo = normalRevision(revNo_.text());
    receipt.reason = upper(drgRese_.text());
    // Without a label for it the project keeps no incoming transmittal numbers.
    receipt.transNo = hasTransNo_ ? transNo_.text() : "";
    receipt.status = upper(drgRete_.text());
    receipt.received = dateRecd_.date();
    return receipt;
}

void ReceiptForm::save(bool andContinue) {
    Task& task = session_.task;
    // The task must take these values before `revisionLeft()` runs, since that copies them back
    // into the boxes. The other way round, the reason, status and transmittal number just typed
    // would give way to those of the last receipt.
    task.drgSize = POPIN::DRGSIZE.padded(upper(drgSize_.text()));
    task.revNo = normalRevision(revNo_.text());
    task.drgRese = POPIV::DRGRESE.padded(upper(drgRese_.text()));
    task.drgRete = POPIV::DRGRETE.padded(upper(drgRete_.text()));
    task.transNo = POPIV::TRANSNO.padded(transNo_.text());
    revisionLeft();
    // Read only now, because `revisionLeft()` may have filled an empty date from the task's old
    // one.
    task.date = dateRecd_.date();

    const Receipt receipt = this->receipt();
    const Database& db = session_.db();
    const Memories& memories = session_.memories;
    // The call returns nothing that is used here, so it can stop the save only by throwing, and at
    // this point nothing has been stored.
    checkReceipt(receipt, memories.newDoc, memories.revList);

    std::string drgNo;
    bool marked = false;
    bool stored = false;
    const RevisionKey revision(receipt.document, receipt.revNo);
    const auto question = dateQuestion(receipt.received, session_.clock.today());
    std::optional<Date> receivedAlready;
    const auto store = [&] {
        // The register is shown again as it stood when the receipt was stored, or later.
        const table::ReadBatch storing(db.engine());
        // Without a question, a revision that exists already is reported through
        // `receivedAlready`, and `stored` stays false. Once a question has been answered the
        // lookup is already done, so no pointer is passed.
        drgNo = storeReceipt(db, receipt, session_.project.dateOrder, question ? nullptr : &receivedAlready);
        stored = !receivedAlready;
        if (stored && !drgNo.empty() && andContinue && received_)
            received_();
    };
    // A receipt that asks no question is stored at once, and a revision received already is found under the
    // lock that stores it, with no look at the revisions of its own; a question waits for the user, so the
    // revision is looked up before it.
    if (!question)
        store();
    else if (!isBlank(receipt.revNo))
        receivedAlready = receivedOn(db, revision);
    // Three ways on from here. If the revision exists, the user may mark it as awaiting issue; if
    // a question is pending, nothing is stored until the answer is "Yes"; if `store()` has already
    // succeeded, both branches are passed over. A "No" returns with the details still open for
    // correction.
    if (receivedAlready) {
        if (!desktop().askYesNo("This Revision has been received already, on " +
                                    session_.dateText(*receivedAlready) + "." + CRLF + systemName +
                                    " cannot accept the same revision twice." + CRLF + CRLF +
                                    "DO YOU WANT TO MARK THE EXISITING ONE AS 'UN-ISSUED'." + CRLF +
                                    "(THIS WILL PLACE THE DOCUMENT IN THE 'AWAITING ISSUE' LIST)",
                                "Existing Revision"))
            return;
        markAwaitingIssue(db, revision);
        marked = true;
    } else if (!stored) {
        if (!desktop().askYesNo(question->first, question->second)) {
            dateRecd_.focus();
            return;
        }
        store();
    }

    task.madeBy = receipt.document.madeBy();
    task.clientDrg = receipt.document.clientDrg();
    task.revNo = receipt.revNo;
    // When no revision was marked and no number came back, the document in hand stays the earlier
    // one.
    if (marked || !drgNo.empty())
        inHand_ = receipt.document;
    // A marked revision was there before, so its number is read from its own row and not from
    // `drgNo`.
    if (session_.project.wwwLink && (marked || !drgNo.empty()) && screens_.attachFile)
        screens_.attachFile(session_, marked ? findRevision(db, revision)[POPIV::DRGNO] : drgNo);
    if (!andContinue) {
        close();
        return;
    }
    // Comes before the focus is set, because it enables the number box that is to receive it.
    toStageOne();
    fitHeight();
    continuing_ = true;
    clientDrg_.focus();
}

// The search starts from the originator in the task, which leaving the originator box keeps up to
// date. If nothing is picked, the number stays as typed.
void ReceiptForm::pickDocument() {
    if (const std::optional<std::string> picked =
            screens_.pickDocument(session_, session_.task.madeBy, clientDrg_.text()))
        clientDrg_.setText(*picked);
}

// The form exists only for the length of this call, so whatever `received` refers to must last
// until it returns, and no longer.
void receiveDocuments(Session& session, std::function<void()> received) {
    ReceiptForm(session, std::move(received)).run();
}

} // namespace korlith::documents
