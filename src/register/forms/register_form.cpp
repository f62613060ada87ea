/*
 * Shows the documents of POPIN in a grid and starts the work on them from its buttons. The cursor
 * `row_` is shared by the grid and the handlers: moving it changes the current document, and
 * `showRow()` copies that document into the boxes and the session's task. Other screens learn from
 * the task which document is meant, and several handlers afterwards read it back through
 * `seekDocumentInHand()` to stand on the document such a screen has left there. Ticked documents
 * are held in `picks_`, and as soon as there is one `setMode()` changes the buttons over from
 * single documents to the whole pick.
 */
#include "register/forms/register_form.h"

#include "core/configuration.h"
#include "core/grid_widths.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "register/forms/receipt_form.h"
#include "register/forms/revisions_form.h"

namespace korlith::documents {

namespace {

// An attachment in any other state gives no picture, and the cell stays empty.
std::optional<forms::Icon> attachmentPicture(Attachment attachment) {
    switch (attachment) {
    case Attachment::Latest: return forms::Icon::Save;
    case Attachment::OlderOnly: return forms::Icon::OlderFile;
    default: return std::nullopt;
    }
}

} // namespace

RegisterForm::RegisterForm(Session& session)
    : Form(session.desktop, "DOCUINVT", "Documents"), session_(session), screens_(documentScreens()),
      picks_(session), row_(session.db().popin().cursor(POPIN::POPIN1)),
      grid_(add<forms::Grid>("Grid1", row_)), picked_(numberBox("Picked", 0, 99999)),
      madeBy_(textBox("MADEBY", 8)), clientDrg_(textBox("CLIENTDRG", 30)), revNo_(textBox("REVNO", 3)),
      add_(button("AddDocuments", "&Add New Document(s) / Revision(s)", [this] { addDocuments(); })),
      edit_(button("Edit", "&Edit", [this] { edit(); })),
      delete_(button("Delete", "&Delete Document", [this] { deleteDocument(); })),
      browse_(button("Browse", "&Browse Revisions && Distribution", [this] { browseRevisions(); })),
      comments_(button("Comments", "Document &Comments", [this] { comments(); })),
      import_(button("Import", "&Import Transmittal", [this] { importTransmittal(); })),
      find_(button("Find", "&Find Document", [this] { find(); })),
      selectNone_(button("SelectNone", "Select &None", [this] { selectNone(); })),
      savePicked_(button("SavePicked", "&Save Picked Documents to File", [this] { savePicked(); })) {
    // The first number given to `rememberedAs` differs for each column and does not follow their
    // order on the screen: the ticks have 5, the originator beside them 1. It belongs to the
    // column, so it should move with it when the columns are rearranged.
    grid_
        .column(forms::Column::ticks(
                    "Picked", [this](const table::Record& row) { return picks_.inPick(DocumentKey(row)); },
                    [this](bool ticked) { tick(ticked); })
                    .rememberedAs(5, 25)
                    .inert())
        .column(forms::Column("Originator", POPIN::MADEBY).rememberedAs(1, 70))
        .column(forms::Column("Document No.", POPIN::CLIENTDRG).rememberedAs(2, 200).sortsBy(POPIN::POPIN1))
        .column(forms::Column("Rev", 3,
                              [this](const table::Record& row) {
                                  // The latest revision is not a field of the row but is looked up
                                  // for each document; the reason further on is found in the same
                                  // way.
                                  return getLRevByDrgNo(session_.db(), DocumentKey(row));
                              })
                    .rememberedAs(3, 25))
        .column(forms::Column("Title", POPIN::DRGTITLE).rememberedAs(4, 275).sortsBy(POPIN::POPIN2))
        .column(forms::Column("Size", POPIN::DRGSIZE).rememberedAs(7, 40))
        .column(forms::Column("Reason", 3,
                              [this](const table::Record& row) {
                                  return getLReseByDrgNo(session_.db(), DocumentKey(row));
                              })
                    .rememberedAs(6, 25)
                    .sortsBy(POPIN::POPIN3)
                    .inert())
        .column(forms::Column::pictures("Att",
                                        [this](const table::Record& row) {
                                            // Uses what the read-ahead has gathered, and asks the
                                            // database only for a document that is not among it.
                                            const DocumentKey document(row);
                                            const auto found = pageAttachments_.find(document.key());
                                            return attachmentPicture(found != pageAttachments_.end()
                                                                         ? found->second
                                                                         : thisAtt(session_.db(), document));
                                        })
                    .inert())
        .lines(20)
        .readAhead([this](std::span<const table::RowNumber> rows) {
            // Steps through the rows with a cursor of its own, so that the current row stays put.
            // A row that cannot be reached is left out, so `documents` may be shorter than `rows`.
            std::vector<DocumentKey> documents;
            table::Cursor document = row_;
            for (const table::RowNumber row : rows) {
                if (document.goTo(row))
                    documents.emplace_back(document);
            }
            const std::vector<Attachment> attachments = readAheadRevisions(session_.db(), documents);
            // Only the rows last read ahead are kept. The results are matched by position, so
            // `attachments` must have one entry for each of `documents`, in the same order.
            pageAttachments_.clear();
            for (size_t at = 0; at < documents.size(); ++at)
                pageAttachments_.emplace(documents[at].key(), attachments[at]);
        })
        .rememberWidths(gridWidths(session))
        .onRowChange([this] { showRow(); })
        .onActivate([this] { activate(); });
    // This box and the three below only display the pick count and the current row; the user
    // cannot type in them.
    picked_.plain().setEnabled(false);
    for (forms::TextBox* box : {&madeBy_, &clientDrg_, &revNo_})
        box->setEnabled(false);

    // The handlers call through `screens_` without testing it, so a button must be disabled where
    // its screen does not exist. `activate()` and `comeIntoView()` start the same actions without
    // a click, and so ask whether the button is enabled.
    edit_.setEnabled(bool(screens_.editDocuments));
    comments_.setEnabled(bool(screens_.comments));
    import_.setEnabled(session.screens.has(Screen::IMPTTRAN));
    find_.setEnabled(bool(screens_.findDocument));
    // Needs both the function to call and the session's own entry for the screen.
    savePicked_.setEnabled(bool(screens_.savePicked) && session.screens.has(Screen::SAVELIST));
    forms::Button& first =
        pictureButton("First", forms::Icon::Top, "First document", [this] { grid_.goToFirst(); });
    forms::Button& last =
        pictureButton("Last", forms::Icon::Bottom, "Last document", [this] { grid_.goToLast(); });
    forms::Button& quit = quitButton();

    setContent(forms::column({
        forms::heading("Documents Register"),
        forms::above("&Grid", grid_),
        forms::row({forms::fields({{"Originator", madeBy_}}), forms::fields({{"Document No.", clientDrg_}}),
                    forms::fields({{"Rev", revNo_}}), forms::stretch(),
                    forms::fields({{"No. Picked", picked_}})}),
        // With picks, saving them takes the place of the buttons beside the edit button.
        forms::row({add_, edit_, savePicked_, browse_, comments_, forms::stretch()}),
        forms::row({delete_, import_, find_, selectNone_, forms::stretch(), first, last, quit}),
    }));
    // Most of a large screen, for as many documents as it will hold.
    growWithScreen(90, 80);
    picked_.setValue(picks_.count());
    // Sets the buttons to match a pick that is already there when the form is built.
    setMode();
}

void RegisterForm::comeIntoView() {
    bool findsFirst = false;
    {
        // The grid, the current row and the first document are read as one step, before any wait.
        const table::ReadBatch batch(session_.db().engine());
        grid_.refresh();
        setMode();
        grid_.focus();
        // The search is offered on the first showing only, and only if the installation asks for
        // it and the first document has an originator. In an empty register `first()` fails and
        // the rest of the condition is not evaluated.
        if (!opened_) {
            opened_ = true;
            table::Cursor top = session_.db().popin().cursor(POPIN::POPIN1);
            findsFirst = top.first() && !isBlank(top.view(POPIN::MADEBY)) &&
                         session_.installation.findDocument && find_.isEnabled();
        }
    }
    // Waits until the batch above has ended, because the dialog stays open for as long as the user
    // likes.
    if (findsFirst)
        find();
}

// Runs at each change of row. It also writes the document into the task, on which `comments()`
// depends, and marks the comments button with an asterisk when the document has any.
void RegisterForm::showRow() {
    const table::ReadBatch batch(session_.db().engine());
    const DocumentKey document = current();
    madeBy_.setText(row_.trimmed(POPIN::MADEBY));
    clientDrg_.setText(row_.trimmed(POPIN::CLIENTDRG));
    // Without a current row there is no document to look up, so the revision is left empty.
    revNo_.setText(row_ ? getLRevByDrgNo(session_.db(), document) : "");
    session_.task.madeBy = row_[POPIN::MADEBY];
    session_.task.clientDrg = row_[POPIN::CLIENTDRG];
    comments_.setCaption(isBlank(row_[POPIN::COMMENTS]) ? "&Comments" : "&Comments *");
}

// Must be called after every change to the pick. With three documents picked, the edit button
// reads "Multi-Edit" with "(3 Documents Picked)" below it, and the buttons for a single document
// give way to "Select None" and the one that saves the pick. The edit and find buttons stay in
// both modes.
void RegisterForm::setMode() {
    const bool picking = picks_.count() > 0;
    picked_.setValue(picks_.count());
    for (forms::Button* button : {&browse_, &comments_, &add_, &delete_, &import_})
        button->setVisible(!picking);
    selectNone_.setVisible(picking);
    savePicked_.setVisible(picking);
    edit_.setCaption(picking ? "Multi-&Edit\n(" + std::to_string(picks_.count()) + " Documents Picked)"
                             : "&Edit");
}

// The new state passed in is not needed, since the document on the current row is simply toggled
// in the pick.
void RegisterForm::tick(bool) {
    if (!row_)
        return;
    picks_.toggle(current());
    // Moves on to the next document, so that a run of them can be ticked one after another. On the
    // last row `next()` fails, and the cursor is put back on that row.
    if (!row_.next())
        row_.last();
    grid_.refresh();
    setMode();
}

// Activating a row edits the pick if there is one, and otherwise shows the revisions of the
// document.
void RegisterForm::activate() {
    if (picks_.count() > 0) {
        if (edit_.isEnabled())
            edit();
    } else {
        browseRevisions();
    }
}

// The key is made of originator and number, so the cursor must be in the order of POPIN1 before
// the search; a grid sorted by title therefore returns in number order. If the document is no
// longer there, the first one becomes current.
void RegisterForm::seekDocumentInHand() {
    row_.setOrder(POPIN::POPIN1);
    if (!row_.seekExact(DocumentKey(session_.task.madeBy, session_.task.clientDrg).key()))
        row_.first();
}

void RegisterForm::addDocuments() {
    session_.task.madeBy = row_[POPIN::MADEBY];
    session_.task.clientDrg = row_[POPIN::CLIENTDRG];
    // The grid is refreshed after each receipt stored with "Save & Continue", while the other form
    // is still open.
    receiveDocuments(session_, [this] { grid_.refresh(); });
    seekDocumentInHand();
}

// With a pick the task names no document; without one it names that of the current row.
void RegisterForm::edit() {
    if (picks_.count() > 0) {
        session_.task.madeBy.clear();
        session_.task.clientDrg.clear();
    } else {
        session_.task.madeBy = row_[POPIN::MADEBY];
        session_.task.clientDrg = row_[POPIN::CLIENTDRG];
    }
    screens_.editDocuments(session_);
}

void RegisterForm::deleteDocument() {
    if (!row_)
        return;
    const DocumentKey document = current();
    // Its result is not used, so it prevents the deletion by throwing, before the user is asked
    // anything.
    checkDeletable(session_.db(), document);
    if (!desktop().askYesNo("Are You Sure", "Delete Document"))
        return;
    // The namespace is needed because the member of the same name hides the free function.
    documents::deleteDocument(session_.db(), document);
    grid_.refresh();
}

void RegisterForm::browseRevisions() {
    if (!row_)
        return;
    session_.task.madeBy = row_[POPIN::MADEBY];
    session_.task.clientDrg = row_[POPIN::CLIENTDRG];
    showRevisions(session_);
    seekDocumentInHand();
}

// Relies on `showRow()` having put the current document into the task.
void RegisterForm::comments() {
    screens_.comments(session_);
}

void RegisterForm::importTransmittal() {
    session_.open(Screen::IMPTTRAN);
}

void RegisterForm::find() {
    const table::RowNumber found = screens_.findDocument(session_, row_.rowNumber());
    // Row numbers count from 1. In a register of 500 rows, an answer of 0 or 501 leaves the
    // current row where it is.
    if (found >= 1 && found <= session_.db().popin().rowCount())
        row_.goTo(found);
    grid_.refresh();
    grid_.focus();
}

// The grid is refreshed to take away the ticks, and the buttons then return to those for a single
// document.
void RegisterForm::selectNone() {
    picks_.clear();
    grid_.refresh();
    setMode();
}

void RegisterForm::savePicked() {
    // The current document goes into the task so that the search after the other screen closes can
    // come back to it.
    session_.task.madeBy = row_[POPIN::MADEBY];
    session_.task.clientDrg = row_[POPIN::CLIENTDRG];
    screens_.savePicked(session_);
    seekDocumentInHand();
}

} // namespace korlith::documents
