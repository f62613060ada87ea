/*
 * Offers a tick for each recipient's copy and answers which copies to print. The ticks are the
 * FLAG fields of a work table, which the grid shows, the buttons change and `chosen` reads
 * afterwards. The count in `task.picked` has to follow each change of a flag, because it decides
 * how the print buttons look. Cancelling has no result of its own: it clears all ticks, so the
 * caller gets an empty list.
 */
#include "reports/forms/sheet_selection_form.h"

#include "core/work_tables.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"

namespace korlith::reports {
namespace {

/// TMPID2: one row per copy on offer, FLAG to print it.
inline constexpr table::Order TMPID2{"TMPID2", "NAMEREF"};

} // namespace

// The grid works on `row_`, and `row_` is a cursor of `copies_`, so these members must stay
// declared in that order.
SheetSelectionForm::SheetSelectionForm(Session& session, const std::vector<std::string>& offered)
    : Form(session.desktop, "SELDOCUMATRIX", "Select Document Issue Sheets to Print"), session_(session),
      copies_(createWorkTable(session, "TMPID2", POPIS::structure(), {TMPID2})), row_(copies_.cursor(TMPID2)),
      grid_(add<forms::Grid>("Grid1", row_)), message_(label("Message")) {
    {
        // One lock covers all the appends and is released at the end of the block, before the grid
        // is set up.
        table::WriteLock lock(copies_);
        table::Row copy(POPIS::structure());
        for (const std::string& company : offered)
            copies_.append(copy.set(POPIS::NAMEREF, company).set(POPIS::FLAG, true));
    }
    // Every copy starts ticked, so the count starts at the number offered.
    session.task.picked = static_cast<int>(offered.size());
    const Database& db = session.db();
    grid_
        .column(forms::Column::ticks(
                    "Print", [](const table::Record& row) { return row[POPIS::FLAG]; },
                    [this](bool ticked) { tick(ticked); })
                    .inert())
        .column(forms::Column("Recipient", POPIS::NAMEREF))
        .column(forms::Column("Name", 40,
                              [&db](const table::Record& row) {
                                  // The copy without an addressee has a blank reference; it gets
                                  // an empty name without a look-up.
                                  return isBlank(row[POPIS::NAMEREF])
                                             ? std::string()
                                             : trimRight(getNameByRef(db, row[POPIS::NAMEREF]));
                              })
                    .stretch())
        .lines(10);
    forms::Button& all = button("All", "&All", [this] { tickAll(true); });
    forms::Button& none = button("None", "&None", [this] { tickAll(false); });
    printAll_ = &button("PrintAll", "&Print All Issue Sheets", [this] {
        tickAll(true);
        close();
    });
    // Closes with the ticks as they stand. With none left, the caller sees the same empty list as
    // after a cancel.
    printSelected_ = &button("PrintSelected", "Print &Selected Issue Sheets", [this] { close(); });
    forms::Button& cancel = button("Cancel", "&Cancel the Report", [this] {
                                tickAll(false);
                                close();
                            }).cancels();
    setContent(forms::column({
        message_,
        forms::row({grid_, forms::column({all, none, forms::stretch()})}),
        forms::row({*printAll_, *printSelected_, forms::stretch(), cancel}),
    }));
    // Must follow the creation of both print buttons, since showButtons uses their pointers
    // without a test.
    showButtons();
}

void SheetSelectionForm::comeIntoView() {
    message_.setText("Select or DeSelect which Issue Sheets to Print");
    grid_.focus();
}

void SheetSelectionForm::tick(bool ticked) {
    // A tick that changes nothing must not be counted: with 5 of 5 picked, a repeated tick would
    // otherwise make it 6.
    if (row_[POPIS::FLAG] == ticked)
        return;
    row_.set(POPIS::FLAG, ticked);
    session_.task.picked += ticked ? 1 : -1;
    showButtons();
}

void SheetSelectionForm::tickAll(bool ticked) {
    {
        // One lock for all: each of its own would make the project's tables look again for others' writes.
        const table::WriteLock ticking(copies_);
        for (table::Cursor& row : copies_.rows(TMPID2))
            row.set(POPIS::FLAG, ticked);
    }
    // Sets the count outright instead of stepping it, which brings it into line with the flags
    // whatever it was.
    session_.task.picked = ticked ? static_cast<int>(copies_.rowCount()) : 0;
    grid_.goToFirst();
    // The flags were changed through another cursor than the grid's own, so the grid is told to
    // show them afresh.
    grid_.refresh();
    showButtons();
    grid_.focus();
}

void SheetSelectionForm::showButtons() {
    // With 3 copies and 2 ticked, "Print All" is disabled and "Print Selected" stands out. With no
    // copies at all, 0 of 0 counts as all.
    const bool all = session_.task.picked >= static_cast<int>(copies_.rowCount());
    printAll_->setEnabled(all);
    // Bold while some copies are left out.
    printSelected_->emphasised(!all);
}

std::vector<std::string> SheetSelectionForm::chosen() const {
    std::vector<std::string> chosen;
    // The rows come in NAMEREF order, not in the order offered. A blank reference is turned into
    // an empty string, while others are answered as stored, untrimmed.
    for (const table::Cursor& row : copies_.rows(TMPID2))
        if (row[POPIS::FLAG])
            chosen.push_back(isBlank(row[POPIS::NAMEREF]) ? std::string() : row[POPIS::NAMEREF]);
    return chosen;
}

} // namespace korlith::reports
