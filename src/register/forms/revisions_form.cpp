/*
 * Shows a document's revisions from a work list, list_, that holds copies of POPIV rows. Moving
 * the highlight runs showRow(), which sets drgNo_, the receipt most of the buttons act on. An
 * action changes the database first and then has the receipt's row copied into the list again,
 * mostly through bringInStep(), so the grid follows POPIV without the whole list being rebuilt.
 * showRevisions() creates the list, the constructor fills it, and the form owns it from then on.
 */
#include "register/forms/revisions_form.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "register/attachment_store.h"
#include "register/forms/revision_form.h"
#include "register/revision_changes.h"
#include "register/revision_distribution.h"
#include "register/revision_list.h"

namespace korlith::documents {

// list_ has to stay declared before row_, and row_ before grid_: the cursor is opened on the moved
// table, and the grid is bound to the cursor.
RevisionsForm::RevisionsForm(Session& session, table::Table list)
    : Form(session.desktop, "DOCUREVN", "Document Revisions"), session_(session), screens_(documentScreens()),
      list_(std::move(list)), row_(list_.cursor(TMPIV)), madeBy_(textBox("MADEBY", 8)),
      clientDrg_(textBox("CLIENTDRG", 30)), title_(textBox("DRGTITLE", 100)), revNo_(textBox("REVNO", 3)),
      dateRecd_(textBox("DATERECD", 10)), fileName_(label("Filename")), message_(messageLine()),
      grid_(add<forms::Grid>("Grid1", row_)),
      view_(button("ViewDocument", "&View Document", [this] { viewDocument(); })),
      clear_(button("ClearFilename", "&Clear Document Filename", [this] { clearFileName(); })) {
    const Database& db = session.db();
    grid_.column(forms::Column("Rev", POPIV::REVNO))
        .column(
            forms::Column("Issue Reason (to us)", 30,
                          [this](const table::Record& row) {
                              return getDescByRef(session_.db(), {CodeList::Reasons, row[POPIV::DRGRESE]});
                          })
                .stretch())
        .column(forms::Column("Date Recd", POPIV::DATERECD))
        .column(forms::Column("Trans No.", POPIV::TRANSNO))
        .column(forms::Column("Status", POPIV::DRGRETE))
        .column(forms::Column::ticks(
            "Issued", [](const table::Record& row) { return row[POPIV::ISSUED]; },
            [this](bool issued) { tick(issued); }))
        .column(forms::Column::pictures("Att",
                                        [](const table::Record& row) -> std::optional<forms::Icon> {
                                            if (isBlank(row.view(POPIV::FILENAME)))
                                                return std::nullopt;
                                            return forms::Icon::Save;
                                        })
                    .inert())
        .lines(10)
        .onRowChange([this] { showRow(); })
        .onActivate([this] { reviewDistribution(); });
    // The first argument repeats the heading given to the column above; change the two together.
    grid_.setHeading("Trans No.", trimRight(getDescByRef(db, "0TR")));
    for (forms::TextBox* box : {&madeBy_, &clientDrg_, &revNo_, &dateRecd_})
        box->setEnabled(false);
    title_.upperCase().shown(60).onLeave([this] { storeTitle(); });

    forms::Button& add = button("Add", "&Add", [this] { addRevision(); });
    forms::Button& edit = button("Edit", "&Edit", [this] { editRevision(); });
    forms::Button& remove = button("Delete", "&Delete", [this] { deleteRevision(); });
    forms::Button& distribution =
        button("Distribution", "&Review Distribution", [this] { reviewDistribution(); });
    // Disabling the button does not cover the grid, whose onActivate also leads to
    // reviewDistribution(), so that method tests for the screen itself.
    distribution.setEnabled(bool(screens_.reviewDistribution));
    view_.setEnabled(bool(screens_.viewFile));
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("Document Revisions"),
        forms::fields({{"Originator", madeBy_}, {"Document Number", clientDrg_}, {"&Title", title_}}),
        forms::above("&Grid", grid_),
        forms::row(
            {forms::fields({{"Rev", revNo_}}), forms::fields({{"Date Recd", dateRecd_}}), forms::stretch()}),
        forms::fields({{"Filename", fileName_}}),
        message_,
        forms::row({add, edit, remove, distribution, view_, clear_, forms::stretch(), quit}),
    }));

    message_.setText("Extracting Data");
    madeBy_.setText(trimRight(session.task.madeBy));
    clientDrg_.setText(trimRight(session.task.clientDrg));
    showTitle();
    fillRevisionList(db, list_, document());
    row_.first();
    message_.clear();
    if (!session.project.wwwLink) {
        view_.setVisible(false);
        clear_.setVisible(false);
        fileName_.setVisible(false);
    }
}

void RevisionsForm::comeIntoView() {
    // The title is read again because a screen opened from here, such as the revision form, can
    // have stored another one.
    showTitle();
    grid_.refresh();
    grid_.focus();
}

void RevisionsForm::showTitle() {
    shownTitle_ = trimRight(getTitleByDrgNo(session_.db(), document()));
    title_.setText(shownTitle_);
}

void RevisionsForm::storeTitle() {
    const std::string title = title_.text();
    // Leaving the box unchanged writes nothing. shownTitle_ is replaced after the store has
    // succeeded, so a title that was refused still counts as changed the next time the box is
    // left.
    if (title == shownTitle_)
        return;
    setDocumentTitle(session_.db(), document(), title);
    shownTitle_ = title;
}

void RevisionsForm::showRow() {
    drgNo_ = row_[POPIV::DRGNO];
    revNo_.setText(row_.trimmed(POPIV::REVNO));
    dateRecd_.setText(row_ ? session_.dateText(row_[POPIV::DATERECD]) : "");
    fileName_.setText(storedDescription(row_[POPIV::FILENAME]));
    if (!session_.project.wwwBasePath.empty()) {
        // The file name is looked up in POPIV and not in the list, so the button follows the
        // stored row even where the list's copy is behind it.
        const table::Cursor revision = findReceipt(session_.db(), drgNo_);
        clear_.setVisible(revision && !isBlank(revision.view(POPIV::FILENAME)));
    }
}

void RevisionsForm::bringInStep(const std::string& drgNo) {
    // A blank number is what workOnRevision() answers when nothing was changed; the highlight then
    // stays where it is.
    if (isBlank(drgNo))
        return;
    // When the receipt is gone there is no row to go to, but the grid is still refreshed so that
    // it shows the list as it now is. Callers may pass drgNo_ itself, which showRow() overwrites
    // on a row change, so drgNo must not be read after goTo().
    const table::Cursor placed = syncListRow(session_.db(), list_, drgNo);
    if (placed)
        row_.goTo(placed.rowNumber());
    grid_.refresh();
}

void RevisionsForm::tick(bool issued) {
    const std::string drgNo = row_[POPIV::DRGNO];
    try {
        setIssued(session_.db(), drgNo, issued);
    } catch (const Refusal&) {
        // Gone at another workstation: it leaves the list too.
        bringInStep(drgNo);
        throw;
    }
    bringInStep(drgNo);
}

void RevisionsForm::addRevision() {
    bringInStep(workOnRevision(session_, RevisionWork::Add, drgNo_));
}

void RevisionsForm::editRevision() {
    // With no revision highlighted there is nothing to correct, so Edit becomes Add.
    if (isBlank(drgNo_)) {
        addRevision();
        return;
    }
    bringInStep(workOnRevision(session_, RevisionWork::Edit, drgNo_));
}

void RevisionsForm::deleteRevision() {
    if (isBlank(drgNo_))
        return;
    // A copy is kept because drgNo_ changes with the highlight, while the question, the deletion
    // and the list must all concern one receipt. The check comes before the question, so the user
    // is not asked to confirm a deletion that is then refused.
    const std::string drgNo = drgNo_;
    checkReceiptDeletable(session_.db(), drgNo);
    if (!desktop().askYesNo("Are You Sure", "Delete Document Revision"))
        return;
    deleteReceipt(session_.db(), drgNo);
    syncListRow(session_.db(), list_, drgNo);
    grid_.refresh();
}

void RevisionsForm::reviewDistribution() {
    if (isBlank(drgNo_) || !screens_.reviewDistribution)
        return;
    session_.task.revNo = row_[POPIV::REVNO];
    createWorkTable(session_, "TMPIS2", POPIS::structure());
    screens_.reviewDistribution(session_, drgNo_);
    bringInStep(drgNo_);
}

// There is no test for a missing viewFile here: the method relies on the constructor having
// disabled the button, so another way of reaching it would need its own test.
void RevisionsForm::viewDocument() {
    if (isBlank(drgNo_))
        return;
    session_.task.revNo = row_[POPIV::REVNO];
    screens_.viewFile(session_, drgNo_);
    bringInStep(drgNo_);
}

void RevisionsForm::clearFileName() {
    if (isBlank(drgNo_))
        return;
    const std::string drgNo = drgNo_;
    if (desktop().askYesNo("Clear Document File Name", "Clear"))
        documents::clearFileName(session_.db(), drgNo);
    bringInStep(drgNo);
    grid_.focus();
}

void showRevisions(Session& session) {
    table::Table list = createRevisionList(session);
    // The form is a temporary that lives until run() returns, and the moved list lives with it.
    RevisionsForm(session, std::move(list)).run();
}

} // namespace korlith::documents
