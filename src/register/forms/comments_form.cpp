/*
 * Shows one document's comments in a dialog where they can be edited and spell-checked, and writes
 * them back on Save. editComments() takes the document's key from the session's task and reads the
 * stored text first, so the constructor only has to show it. The form keeps its own copy of the
 * key, and save() stores under that copy.
 */
#include "register/forms/comments_form.h"

#include "platform/base/text.h"
#include "register/document_comments.h"

namespace korlith::documents {

CommentsForm::CommentsForm(Session& session, const DocumentKey& document, std::string_view comments)
    : Form(session.desktop, "DOCUCOMM", "Edit Comments"), session_(session), document_(document),
      comments_(editBox("Comments", 70, 10)) {
    forms::TextBox& madeBy = textBox("MadeBy", POPIN::MADEBY.width());
    forms::TextBox& clientDrg = textBox("ClientDrg", POPIN::CLIENTDRG.width());
    madeBy.setText(trimRight(document.madeBy()));
    clientDrg.setText(trimRight(document.clientDrg()));
    madeBy.setEnabled(false);
    clientDrg.setEnabled(false);
    comments_.setText(comments);
    forms::Button& spellCheck = pictureButton("SpellCheck", forms::Icon::SpellCheck, "Check the spelling",
                                              [this] { this->spellCheck(); });
    // `this->` is needed here and for the spelling button, because the local button of the same
    // name hides the method inside the lambda.
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    forms::Button& quit = quitButton();

    setContent(forms::column({
        forms::heading("Edit Comments"),
        forms::aligned({
            {forms::text("Originator"), madeBy},
            {forms::text("Document No."), clientDrg},
            {forms::text("Comments"), forms::row({comments_, forms::column({spellCheck, forms::stretch()})})},
        }),
        forms::row({forms::stretch(), save, quit}),
    }));
    comments_.focus();
}

void CommentsForm::spellCheck() {
    session_.task.cCaption = "Checking Spelling in 'Document Comments'";
    comments_.checkSpelling(session_.task.cCaption);
}

void CommentsForm::save() {
    // The screen closes either way; a document deleted meanwhile is reported, and nothing is stored.
    try {
        // Only a Refusal is caught; another exception would skip close() below.
        saveComments(session_.db(), document_, comments_.text());
    } catch (const Refusal& refusal) {
        desktop().tell(refusal.what(), refusal.title());
    }
    close();
}

void editComments(Session& session) {
    const DocumentKey document(session.task.madeBy, session.task.clientDrg);
    const std::optional<std::string> comments = documentComments(session.db(), document);
    // The test is on the optional, not on the text: an empty comment string passes it and opens a
    // blank box.
    if (!comments) {
        session.desktop.tell("Document Not Located - Cannot Edit", "Error");
        return;
    }
    CommentsForm(session, document, *comments).run();
}

} // namespace korlith::documents
