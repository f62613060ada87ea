/*
 * Runs the dialog in which one revision of a document is added or corrected. The constructor fills
 * the boxes from the document in session.task and from the starting receipt, values() reads them
 * back, and save() passes them to addFurtherRevision() or editReceipt() according to work_. The
 * receipt number that was touched travels out through changed_, which workOnRevision() hands to
 * its caller; an empty answer means there is nothing to bring up to date.
 */
#include "register/forms/revision_form.h"

#include "core/forms/choices.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"

namespace korlith::documents {

// The body has to use drgNo_, because the parameter drgNo has been moved from by then.
RevisionForm::RevisionForm(Session& session, RevisionWork work, std::string drgNo)
    : Form(session.desktop, work == RevisionWork::Add ? "REVNADD" : "REVNEDIT",
           work == RevisionWork::Add ? "Add Document Revision" : "Edit Document Receipt"),
      session_(session), work_(work), drgNo_(std::move(drgNo)), madeBy_(textBox("MADEBY", 8)),
      clientDrg_(textBox("CLIENTDRG", 30)), transNo_(textBox("TRANSNO", 15)), dateRecd_(dateBox("DATERECD")),
      revNo_(textBox("REVNO", 3)), drgRese_(comboBox("DRGRESE", 2)), title_(textBox("DRGTITLE", 100)),
      spellCheck_(pictureButton("SpellCheck", forms::Icon::SpellCheck, "Check the spelling",
                                [this] { title_.checkSpelling("Checking Spelling in 'Document Title'"); })),
      drgRete_(comboBox("DRGRETE", 2)) {
    const Database& db = session.db();
    // Tab leads from the title to the status; the spelling is checked by a click.
    spellCheck_.leaveTabOrder();
    madeBy_.setEnabled(false);
    clientDrg_.setEnabled(false);
    transNo_.upperCase();
    revNo_.upperCase();
    title_.upperCase().shown(60);
    drgRese_.setChoices(codeChoices(db, CodeList::Reasons));
    drgRete_.setChoices(codeChoices(db, CodeList::Statuses));
    drgRese_.selectOnEntry();
    drgRete_.selectOnEntry();
    const std::string transLabel = trimRight(getDescByRef(db, "0TR"));
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading(work == RevisionWork::Add ? "Add Document Revision" : "Edit Document"),
        forms::fields({{"Originator", madeBy_},
                       {"Document No.", clientDrg_},
                       {transLabel, transNo_},
                       {"Date Rec'd", dateRecd_},
                       {"Revision", revNo_},
                       {"Issue Reason (to us)", drgRese_},
                       {"Doc. Title", forms::row({title_, spellCheck_})},
                       {"Status", drgRete_}}),
        forms::row({forms::stretch(), save, quit}),
    }));
    // With a blank 0TR description the box is hidden, yet it still takes the receipt's TRANSNO
    // below, so saving an edit passes the old value on.
    transNo_.setVisible(!transLabel.empty());

    madeBy_.setText(trimRight(session.task.madeBy));
    clientDrg_.setText(trimRight(session.task.clientDrg));
    title_.setText(trimRight(getTitleByDrgNo(db, document())));
    // Both kinds of work start from this receipt, so a further revision opens with the earlier
    // one's values to type over. With a blank drgNo_, or a receipt that is gone, these boxes are
    // left as they were built.
    if (const table::Cursor receipt = findReceipt(db, runningNumber(drgNo_)); !isBlank(drgNo_) && receipt) {
        revNo_.setText(receipt.trimmed(POPIV::REVNO));
        drgRese_.setText(receipt.trimmed(POPIV::DRGRESE));
        drgRete_.setText(receipt.trimmed(POPIV::DRGRETE));
        transNo_.setText(receipt.trimmed(POPIV::TRANSNO));
        dateRecd_.setDate(receipt[POPIV::DATERECD]);
    }
}

RevisionValues RevisionForm::values() const {
    RevisionValues values;
    values.transNo = transNo_.text();
    values.received = dateRecd_.date();
    // Kept as typed, a leading blank included.
    values.revNo = revNo_.text();
    // The two combo boxes are not set to upper case as the text boxes are, so their codes are
    // raised here.
    values.reason = upper(drgRese_.text());
    values.title = title_.text();
    values.status = upper(drgRete_.text());
    return values;
}

void RevisionForm::save() {
    const Database& db = session_.db();
    if (work_ == RevisionWork::Edit) {
        // An exception from here skips the lines below, so changed_ stays empty and this call does
        // not close the form.
        editReceipt(db, document(), drgNo_, values(), session_.project.dateOrder);
        changed_ = runningNumber(drgNo_);
        close();
        return;
    }
    const Addition addition = addFurtherRevision(db, document(), values());
    // The revision was already there. Yes turns its issued mark off and reports that receipt; No
    // leaves changed_ empty, and the form closes after either answer.
    if (addition.existing) {
        if (desktop().askYesNo(
                "Document Already Received On: " + session_.dateText((*addition.existing)[POPIV::DATERECD]) +
                    " Do You want to Reissue it?",
                "Document Already Received", forms::Sign::Question)) {
            setIssued(db, addition.drgNo, false);
            changed_ = addition.drgNo;
        }
    } else {
        changed_ = addition.drgNo;
    }
    close();
}

std::string workOnRevision(Session& session, RevisionWork work, const std::string& drgNo) {
    if (!findDocument(session.db(), {session.task.madeBy, session.task.clientDrg})) {
        session.desktop.tell(work == RevisionWork::Add ? "Document Not Located - Cannot Add this way"
                                                       : "Document Not Located - Cannot Edit",
                             "Error");
        return {};
    }
    RevisionForm form(session, work, drgNo);
    form.run();
    return form.changedReceipt();
}

} // namespace korlith::documents
