/*
 * Lets the user tick documents in the pick list and starts their distribution. The ticks live in
 * the rows of TMPIS1, while their number is kept in `task.picked`; `setCount` ties that number to
 * the box on screen and to the Distribute button, so changes to ticks made here have to end in it.
 * `distribute` passes the defaults to `buildDistribution`, which may ask a question through a
 * callback, and then opens the review. `task.printed` tells the form afterwards whether it is
 * finished.
 */
#include "issue/forms/issue_list_form.h"

#include "core/configuration.h"
#include "core/grid_widths.h"
#include "core/pick_lists.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "issue/forms/find_issue_form.h"
#include "issue/forms/pick_addition_form.h"
#include "issue/forms/saved_list_form.h"
#include "issue/pick_list_report.h"
#include "platform/base/text.h"
#include "platform/report/output.h"

namespace korlith::issue {

namespace {

/// The reasons for issue with their descriptions and what each is mapped to.
std::vector<forms::Choice> reasonChoices(const Database& db) {
    std::vector<forms::Choice> choices;
    for (const table::Cursor& code : codeRows(db, CodeList::Reasons))
        choices.push_back(
            {code.trimmed(POPPM::CODE), code.trimmed(POPPM::DESCRIP), code.trimmed(POPPM::MAPPEDTO)});
    return choices;
}

/// A box that only shows.
forms::TextBox& shown(forms::TextBox& box) {
    box.setEnabled(false);
    return box;
}

} // namespace

// `row_` is a cursor on `tables_.pickList` and the grid works on `row_`, so the header has to
// declare the three in this order.
IssueListForm::IssueListForm(Session& session)
    : Form(session.desktop, "ISSULIST", "Documents"), session_(session), tables_(openIssueTables(session)),
      row_(tables_.pickList.cursor(TMPIS1)), grid_(add<forms::Grid>("Grid1", row_)),
      madeBy_(shown(textBox("MadeBy", 8))), clientDrg_(shown(textBox("ClientDrg", 30))),
      drgNo_(shown(textBox("DrgNo", 8))), message_(messageLine()), issuDate_(dateBox("IssuDate")),
      drgRese_(comboBox("DrgRese", 2)),
      matrixDist_(
          checkBox("Matrix_Dist", "Use distribution history as a 'Matrix' for individual documents :")),
      picked_(shown(textBox("NoPicked", 6))),
      distribute_(button("Distribute", "&Review Distribution && Issue Documents", [this] { distribute(); })) {
    // The number in `rememberedAs` is independent of the place on screen: the tick column stands
    // first here but has number 5.
    grid_
        .column(forms::Column::ticks(
                    "Picked", [](const table::Record& row) { return row[POPIS::FLAG]; },
                    [this](bool ticked) { tick(ticked); })
                    .rememberedAs(5, 40)
                    .inert())
        .column(forms::Column("Originator", POPIS::MADEBY).rememberedAs(1, 70))
        .column(forms::Column("Document No.", POPIS::CLIENTDRG).rememberedAs(2, 195))
        .column(forms::Column("Rev.", POPIS::REVNO).rememberedAs(3, 25))
        .column(forms::Column("Title", 40,
                              [this](const table::Record& row) {
                                  return trimRight(getTitleByDocNo(session_.db(), row[POPIS::DRGNO]));
                              })
                    .rememberedAs(4, 245))
        .column(forms::Column("Issued to Us", POPIS::DRGRESE).rememberedAs(6, 40))
        .lines(15)
        .rememberWidths(gridWidths(session))
        .onRowChange([this] { showRow(); });
    drgRese_.selectOnEntry().setChoices(reasonChoices(session.db()));
    forms::Button& preview =
        pictureButton("Preview", forms::Icon::Preview, "Preview the ticked documents", [this] {
            report::preview(desktop(),
                            pickListReport(session_, tables_.pickList, "List of Documents To Be Issued"));
            session_.files.setCurrentFolder(session_.project.dataLocation);
            grid_.goToFirst();
        });
    forms::Button& quit = quitButton([this] { this->quit(); });
    setContent(forms::column({
        forms::heading("List of Documents To Be Issued"),
        forms::row({
            grid_,
            forms::column({
                forms::row(
                    {pictureButton("First", forms::Icon::Top, "First", [this] { grid_.goToFirst(); }),
                     pictureButton("Last", forms::Icon::Bottom, "Last", [this] { grid_.goToLast(); })}),
                button("All", "&All", [this] { tickAll(true); }),
                button("None", "&None", [this] { tickAll(false); }),
                forms::row({pictureButton("PickTick", forms::Icon::Tick, "+ Pick", [this] { pick(true); }),
                            button("Pick", "&+ Pick", [this] { pick(true); })}),
                forms::row(
                    {pictureButton("UnPickCross", forms::Icon::Cross, "- Un-Pick", [this] { pick(false); }),
                     button("UnPick", "&- Un-Pick", [this] { pick(false); })}),
                button("Add", "A&dd Document ", [this] { addDocuments(); }),
                button("Find", "&Find Document", [this] { findDocument(); }),
                preview,
                button("SaveList", "&Save List",
                       [this] { SavedListForm(session_, SavedListForm::Way::Save).run(); }),
                forms::stretch(),
            }),
        }),
        forms::row({madeBy_, clientDrg_, drgNo_, forms::stretch()}),
        message_,
        forms::row({label("Defaults", "Defaults:"),
                    forms::fields({{"Issue Date", issuDate_}, {"Issue Reason (from us)", drgRese_}}),
                    matrixDist_, forms::stretch()}),
        forms::row({forms::fields({{"No. Picked", picked_}}), forms::stretch(), distribute_, quit}),
    }));
    growWithScreen(80, 80);
    // The date starts at today whenever the form is built, while the matrix box takes up the
    // setting that `distribute` last stored in the project.
    issuDate_.setDate(session.clock.today());
    drgRese_.setText(trimRight(session.task.drgRese));
    matrixDist_.setChecked(session.project.matrixDist);
    row_.first();
}

void IssueListForm::addDocuments() {
    addDocumentsToIssue(session_);
    grid_.refresh();
}

void IssueListForm::findDocument() {
    // The exception ends the method here, so the search form is not opened for a list without
    // rows.
    if (!tables_.pickList.find(TMPIS1, ""))
        throw Refusal("Sorry - The List is Empty, Add the Document Manually", "Error");
    // `findIssueRow` returns the row number passed in when nothing is found, so the cursor then
    // stays where it is.
    row_.goTo(findIssueRow(session_, row_.rowNumber()));
    grid_.refresh();
}

void IssueListForm::comeIntoView() {
    // Once the issue has been printed there is nothing left to do in this list, so coming back to
    // it closes it.
    if (session_.task.printed) {
        close();
        return;
    }
    message_.setText("Select Documents to Issue - When Ready Click on Distribution");
    setCount(session_.task.picked);
    grid_.refresh();
    grid_.focus();
}

void IssueListForm::showRow() {
    madeBy_.setText(row_.trimmed(POPIS::MADEBY));
    clientDrg_.setText(row_.trimmed(POPIS::CLIENTDRG));
    drgNo_.setText(trim(row_[POPIS::DRGNO]));
}

// Distribution needs at least one ticked document and both screens that `distribute` may open: the
// question about missing history and the review.
void IssueListForm::setCount(int picked) {
    session_.task.picked = picked;
    picked_.setText(std::to_string(picked));
    distribute_.setEnabled(picked > 0 && session_.screens.has(Screen::ISSUES) &&
                           session_.screens.has(Screen::MATRIXOPTION));
}

// The rows are counted while they are written, so the count is right whatever it was before: 12
// rows give 12 after All and 0 after None.
void IssueListForm::tickAll(bool ticked) {
    int count = 0;
    for (table::Cursor& row : tables_.pickList.rows(TMPIS1)) {
        row.set(POPIS::FLAG, ticked);
        ++count;
    }
    setCount(ticked ? count : 0);
    grid_.goToFirst();
}

void IssueListForm::tick(bool ticked) {
    // A row that already has the wanted state is left alone, as it would otherwise be counted
    // twice: with 4 picked, ticking a fifth document gives 5, and a repeated tick keeps it at 5.
    if (!row_ || row_[POPIS::FLAG] == ticked)
        return;
    row_.set(POPIS::FLAG, ticked);
    setCount(session_.task.picked + (ticked ? 1 : -1));
    grid_.refresh();
}

// Differs from `tick` in that the cursor moves on even if the row already had the wanted state, so
// pressing the button repeatedly works down the list.
void IssueListForm::pick(bool ticked) {
    if (!row_)
        return;
    if (row_[POPIS::FLAG] != ticked) {
        row_.set(POPIS::FLAG, ticked);
        setCount(session_.task.picked + (ticked ? 1 : -1));
    }
    // After the last row no row is current.
    row_.next();
    grid_.refresh();
}

void IssueListForm::distribute() {
    Task& task = session_.task;
    // Stored in the project so that the next list opened starts with the same choice.
    session_.project.matrixDist = matrixDist_.checked();
    // Both fields are cleared before the run, so that what is read from them later comes from this
    // distribution and not from an earlier one.
    task.matrixOption = -1;
    task.printed = false;
    task.issuDate = issuDate_.date();
    // The reason is put in upper case and padded to the form of a code before it goes into the
    // request; the last value tells whether this is a re-issue.
    const DistributionRequest request{task.issuDate, paddedCode(upper(drgRese_.text())),
                                      matrixDist_.checked(),
                                      task.option == static_cast<int>(IssueOption::ReIssue)};
    const DistributionOutcome outcome = buildDistribution(
        session_.db(), tables_, request,
        [this](WithoutHistory question) {
            // `task.matrixOption` serves in both directions: it takes the question to the screen
            // and holds the answer when `open` returns.
            session_.task.matrixOption = static_cast<int>(question);
            session_.open(Screen::MATRIXOPTION);
            return static_cast<MatrixAnswer>(session_.task.matrixOption);
        },
        progress());
    message_.clear();
    // The builder may have changed the ticks, so its own count replaces the one held here.
    setCount(outcome.picked);
    if (outcome.answer) {
        // From now on the user decides who gets the documents that have no history. With the box
        // cleared, the next press of Distribute sends the request without the matrix.
        if (*outcome.answer == MatrixAnswer::TickThoseWithout)
            matrixDist_.setChecked(false);
        if (*outcome.answer != MatrixAnswer::Cancel) {
            // After an answer that narrows the selection, the cursor walks on to a ticked row, so
            // the user sees what is still selected. The test of `row_` ends the walk if no ticked
            // row is met. After Cancel the cursor is not moved.
            row_.seek("");
            while (row_ && !row_[POPIS::FLAG])
                row_.next();
        }
    }
    if (outcome.review)
        session_.open(Screen::ISSUES);
    // Tested after the review has returned, since printing there finishes the issue; otherwise the
    // list stays open for another attempt.
    if (task.printed)
        close();
    else
        grid_.refresh();
}

// Leaving resets nothing here: the ticks and `task.picked` stay as they are.
void IssueListForm::quit() {
    if (desktop().askYesNo("Are You Sure", "Exit"))
        close();
}

} // namespace korlith::issue
