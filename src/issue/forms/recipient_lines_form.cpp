/*
 * Shows one recipient's pending lines in an editable grid and can delete them together. The cursor
 * lines_ is scoped to the recipient's reference, and the grid works on that cursor. The reference
 * and the issue date are copied out of the transmittal at the start, so the screen does not depend
 * on where the caller's row moves later.
 */
#include "issue/forms/recipient_lines_form.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "issue/recipient_review.h"
#include "platform/base/text.h"

namespace korlith::issue {

namespace {

// The cells take copies of at most two characters, "-1" for the original included.
inline constexpr table::NumberField fsCopiesCell{POPIS::FSCOPIES.name(), 2};
// Two characters allow 0 to 99, and -1 to -9 below zero.
inline constexpr table::NumberField sdCopiesCell{POPIS::SDCOPIES.name(), 2};

} // namespace

RecipientLinesForm::RecipientLinesForm(Session& session, const IssueTables& tables,
                                       const table::Record& transmittal)
    : Form(session.desktop, "REVWISSU", "Documents"), session_(session), tables_(tables),
      nameRef_(transmittal[POPTR::NAMEREF]), issuDate_(transmittal[POPTR::ISSUDATE]),
      lines_(tables.lines.cursor(TMPIS2)), grid_(add<forms::Grid>("Grid1", lines_)),
      issuDateBox_(dateBox("IssuDate")), message_(messageLine()) {
    lines_.setScope(nameRef_);
    const Database& db = session.db();
    // The headings Copies and Size come twice: the first pair belongs to FSCOPIES and FULLSIZE,
    // the second to SDCOPIES and SHOTDOWN. The In For column is looked up by the line's DRGNO and
    // is not editable.
    grid_.column(forms::Column("Originator", POPIS::MADEBY))
        .column(forms::Column("Document No.", POPIS::CLIENTDRG).width(24))
        .column(forms::Column("Rev", POPIS::REVNO))
        .column(forms::Column("Reason", POPIS::DRGRESE).upperCase().editable())
        .column(forms::Column("Copies", fsCopiesCell).editable())
        .column(forms::Column("Size", POPIS::FULLSIZE).upperCase().editable())
        .column(forms::Column("Copies", sdCopiesCell).editable())
        .column(forms::Column("Size", POPIS::SHOTDOWN).upperCase().editable())
        .column(forms::Column(
            "In For", 6, [&db](const table::Record& line) { return getReseByDocNo(db, line[POPIS::DRGNO]); }))
        .lines(14)
        .wholeWidth();
    issuDateBox_.setEnabled(false);
    forms::Button& zap = button("ZapList", "&Zap List", [this] { deleteAll(); });
    setContent(forms::column({
        forms::heading("Documents To Be Issued"),
        forms::row({forms::text("Issue Date"), issuDateBox_, forms::stretch()}),
        forms::above("&Grid", grid_),
        message_,
        forms::row({zap, forms::stretch(), quitButton()}),
    }));
}

void RecipientLinesForm::comeIntoView() {
    lines_.first();
    grid_.refresh();
    message_.setText("Docs Being Issued To:" + trimRight(nameRef_));
    issuDateBox_.setDate(issuDate_);
    grid_.focus();
}

void RecipientLinesForm::deleteAll() {
    if (!desktop().askYesNo("Delete All Issues", "Zap List"))
        return;
    deleteLines(tables_.lines, nameRef_);
    // The lines were deleted through the table and not through this cursor, so it is positioned
    // again before the grid is redrawn.
    lines_.first();
    grid_.refresh();
}

} // namespace korlith::issue
