/*
 * Shows the pick list TMPIS1 and lets the user tick, preview, save or upload what is on it. One
 * cursor, `row_`, is shared by the grid, the two boxes above it and the tick handler, so whatever
 * moves the cursor changes the row they work on. Both tick paths hand the session's database to a
 * helper, store the resulting count in `session_.task.picked` and then show it through
 * `showPicked`. Actions that open another window refresh the grid when they come back.
 */
#include "issue/forms/awaiting_issue_form.h"

#include "core/configuration.h"
#include "core/grid_widths.h"
#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "issue/awaiting_issue.h"
#include "issue/forms/saved_list_form.h"
#include "issue/pick_list_report.h"
#include "platform/base/text.h"
#include "platform/report/output.h"

namespace korlith::issue {

namespace {

// The constructor asks for a cursor in the order TMPIS1 straight afterwards, so that order is
// added here when the work table does not have it yet.
table::Table pickList(const Session& session) {
    table::Table list = openWorkTable(session, "TMPIS1");
    if (!list.hasOrder(TMPIS1))
        list.addOrder(TMPIS1);
    return list;
}

} // namespace

// The members build on one another: the cursor comes from `pickList_` and the grid takes the
// cursor. C++ initialises members in the order of their declaration, so the header has to keep
// `pickList_`, `row_` and `grid_` in that sequence.
AwaitingIssueForm::AwaitingIssueForm(Session& session)
    : Form(session.desktop, "ISSUOUTS", "Documents Awaiting Issue"), session_(session),
      pickList_(pickList(session)), row_(pickList_.cursor(TMPIS1)), grid_(add<forms::Grid>("Grid1", row_)),
      madeBy_(textBox("MadeBy", POPIS::MADEBY.width())),
      clientDrg_(textBox("ClientDrg", POPIS::CLIENTDRG.width())), message_(messageLine()) {
    const Database& db = session.db();
    grid_.column(forms::Column("Originator", POPIS::MADEBY).rememberedAs(1, 70))
        .column(forms::Column("Document No.", POPIS::CLIENTDRG).rememberedAs(2, 195))
        .column(forms::Column("Rev.", POPIS::REVNO).rememberedAs(3, 30))
        .column(forms::Column("Title", 30,
                              [&db](const table::Record& row) {
                                  // The title is not read from the pick list row but looked up in
                                  // the database by the row's DRGNO.
                                  return trimRight(getTitleByDocNo(db, row[POPIS::DRGNO]));
                              })
                    .rememberedAs(4, 245))
        .column(forms::Column("Reason", POPIS::DRGRESE).rememberedAs(6, 40))
        .column(forms::Column::ticks(
                    "Issue", [](const table::Record& row) { return row[POPIS::FLAG]; },
                    [this](bool ticked) { tick(ticked); })
                    .rememberedAs(5, 45)
                    .inert())
        .lines(14)
        .rememberWidths(gridWidths(session));
    grid_.onRowChange([this] { showRow(); });
    madeBy_.setEnabled(false);
    clientDrg_.setEnabled(false);

    forms::Button& clearAll = button("ClearAll", "&Clear All 'Issue' Flags", [this] { tickAll(false); });
    // From here on the local button `tickAll` hides the method of the same name, so the lambda has
    // to write `this->tickAll`. The line above can still call it plainly, because the button is
    // not declared there yet. `preview` below is the same case.
    forms::Button& tickAll = button("TickAll", "&Tick All 'Issue' Flags", [this] { this->tickAll(true); });
    forms::Button& save = button("SaveList", "&Save List", [this] { saveList(); });
    forms::Button& upload = button("Upload", "&Upload To 'Tessivo'", [this] {
        session_.open(Screen::RevisionUpload);
        grid_.refresh();
    });
    // The project setting decides whether the button is seen at all, and the presence of the
    // screen decides whether it can be pressed.
    upload.setVisible(session.project.wwwLink);
    upload.setEnabled(session.screens.has(Screen::RevisionUpload));
    forms::Button& preview = pictureButton("Preview", forms::Icon::Preview, "Preview the flagged documents",
                                           [this] { this->preview(); });
    forms::Button& top =
        pictureButton("Top", forms::Icon::Top, "First document", [this] { grid_.goToFirst(); });
    forms::Button& bottom =
        pictureButton("Bottom", forms::Icon::Bottom, "Last document", [this] { grid_.goToLast(); });
    forms::Button& quit = quitButton();

    setContent(forms::column({
        forms::heading("Documents Awaiting Issue"),
        forms::row(
            {forms::text("Originator"), madeBy_, forms::text("Document No."), clientDrg_, forms::stretch()}),
        forms::row({forms::above("&Grid", grid_),
                    forms::column({top, bottom, forms::stretch(), forms::text("List Flagged Documents"),
                                   preview, save, upload})}),
        message_,
        forms::row({clearAll, tickAll, forms::stretch(), quit}),
    }));
    growWithScreen(70, 80);
    // The boxes and the message are filled directly here, so they are right before the grid
    // reports a first change of row.
    row_.first();
    showRow();
    showPicked();
}

void AwaitingIssueForm::comeIntoView() {
    grid_.refresh();
    grid_.focus();
}

// With no current row, as in an empty list, both boxes are blanked and no field is read.
void AwaitingIssueForm::showRow() {
    madeBy_.setText(row_.onRow() ? trimRight(row_[POPIS::MADEBY]) : "");
    clientDrg_.setText(row_.onRow() ? trimRight(row_[POPIS::CLIENTDRG]) : "");
}

void AwaitingIssueForm::showPicked() {
    message_.setText(pickedMessage(session_.task.picked));
}

// The helper's result is added to the count, so it stands for a change and not for a total;
// `tickAll` by contrast replaces the count with what its helper returns.
void AwaitingIssueForm::tick(bool ticked) {
    if (!row_.onRow())
        return;
    session_.task.picked += tickRevision(session_.db(), row_, ticked);
    showPicked();
    grid_.refresh();
}

void AwaitingIssueForm::tickAll(bool ticked) {
    const char* question = ticked ? "Tick All 'Issue' Flags" : "Clear All 'Issue' Flags";
    // Anything but a yes leaves the list, the database and the count as they were.
    if (!desktop().askYesNo(question, "Are You Sure", forms::Sign::Question))
        return;
    session_.task.picked = tickAllRevisions(session_.db(), pickList_, ticked);
    showPicked();
    // The helper worked on the whole list, so the shared cursor is put on the first row again
    // before the grid is redrawn.
    row_.first();
    grid_.refresh();
    grid_.focus();
}

void AwaitingIssueForm::preview() {
    report::preview(desktop(), pickListReport(session_, pickList_, "Documents Awaiting Issue"));
    // Later file work should not depend on a folder that the preview may have left current, so the
    // project's data location is set again.
    session_.files.setCurrentFolder(session_.project.dataLocation);
    grid_.refresh();
    grid_.focus();
}

void AwaitingIssueForm::saveList() {
    SavedListForm(session_, SavedListForm::Way::Save).run();
    grid_.refresh();
    grid_.focus();
}

} // namespace korlith::issue
