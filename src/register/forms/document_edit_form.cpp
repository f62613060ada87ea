/*
 * Edits the title and size of one document, or applies one size to all the picked documents, with
 * the option in both cases of marking the latest revisions as unissued. The constructor settles
 * the mode once, from whether the task's originator is blank, and comeIntoView() and save() branch
 * on it. editDocuments() builds the form, asks located() and only then runs it, so a form built
 * for a document that is not in the register is never shown.
 */
#include "register/forms/document_edit_form.h"

#include "core/forms/choices.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "register/document_details.h"

namespace korlith::documents {

DocumentEditForm::DocumentEditForm(Session& session)
    : Form(session.desktop, "DOCUEDIT", "Edit Document Details"), session_(session),
      multi_(isBlank(session.task.madeBy)), madeBy_(textBox("MadeBy", 8)),
      clientDrg_(textBox("ClientDrg", 30)), title_(textBox("Title", 100)), size_(comboBox("Size", 2)),
      unissue_(checkBox("UnIssue", "Mark Latest Revisions As 'UnIssued'")) {
    const Database& db = session.db();
    size_.setChoices(codeChoices(db, CodeList::Sizes));
    title_.upperCase().shown(60);
    for (forms::TextBox* box : {&madeBy_, &clientDrg_})
        box->bold().coloured({0, 0, 255}).setEnabled(false);
    forms::Button& spellCheck =
        pictureButton("SpellCheck", forms::Icon::SpellCheck, "Check the spelling",
                      [this] { title_.checkSpelling("Checking Spelling in 'Document Title'"); });
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    save.emphasised();
    setContent(forms::column({
        forms::heading("Edit Document"),
        forms::fields({{"Originator", madeBy_},
                       {"Document No.", clientDrg_},
                       {"&Title", forms::row({title_, spellCheck})},
                       {"Si&ze", size_},
                       {"", unissue_}}),
        forms::row({forms::stretch(), save, quitButton()}),
    }));

    // With several documents only the first picked one is kept, to see whether it is in the
    // register; save() reads the whole list again. An empty TMPPICK leaves document_ without a
    // value.
    if (multi_) {
        const std::vector<DocumentKey> picked = pickedDocuments(openWorkTable(session, "TMPPICK"));
        if (!picked.empty())
            document_ = picked.front();
    } else {
        document_.emplace(session.task.madeBy, session.task.clientDrg);
    }
    // Without a key there is nothing to look up, so a new cursor stands in for the result and
    // located_ is read from it in the same way.
    const table::Cursor row = document_ ? findDocument(db, *document_) : table::Cursor(db.popin().cursor());
    located_ = row.onRow();
    if (multi_) {
        // These words fill the two boxes until save() writes document keys over them. The size is
        // not taken from the first picked document.
        madeBy_.setText("MULTIPLE");
        clientDrg_.setText("DOCUMENTS");
        title_.setEnabled(false);
        spellCheck.setEnabled(false);
    } else {
        madeBy_.setText(row.trimmed(POPIN::MADEBY));
        clientDrg_.setText(row.trimmed(POPIN::CLIENTDRG));
        title_.setText(row.trimmed(POPIN::DRGTITLE));
        size_.setText(row.trimmed(POPIN::DRGSIZE));
    }
}

void DocumentEditForm::comeIntoView() {
    // The title is disabled when several documents are edited, so the focus goes to the size
    // instead.
    if (multi_)
        size_.focus();
    else
        title_.focus();
}

void DocumentEditForm::save() {
    const Database& db = session_.db();
    if (!multi_) {
        saveDocumentDetails(db, *document_, title_.text(), upper(size_.text()), unissue_.checked());
        close();
        return;
    }
    // Answering No also closes the form, but stores nothing.
    if (!desktop().askYesNo("Save & Apply Changes to Selected Documents", "Apply Changes")) {
        close();
        return;
    }
    const std::vector<DocumentKey> missing =
        applyToDocuments(db, pickedDocuments(openWorkTable(session_, "TMPPICK")), upper(size_.text()),
                         unissue_.checked(), [this](const DocumentKey& document) {
                             // The two boxes show the key that applyToDocuments() passes to this
                             // callback.
                             madeBy_.setText(trimRight(document.madeBy()));
                             clientDrg_.setText(trimRight(document.clientDrg()));
                         });
    // There is one message for each missing document, so three missing keys give the same message
    // three times.
    for (size_t i = 0; i < missing.size(); ++i)
        desktop().tell("Sorry, Cannot Locate Document (PopIN)", "Error");
    close();
}

void editDocuments(Session& session) {
    DocumentEditForm form(session);
    if (!form.located()) {
        session.desktop.tell("Document Not Located - Cannot Edit", "Error");
        return;
    }
    form.run();
}

} // namespace korlith::documents
