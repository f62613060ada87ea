/*
 * Lists the register in a grid and hands back the number of the document the user selects. The
 * grid is built on row_, so browsing, finding by number and jumping to the first or last document
 * all move one cursor, whose final position lastShown() reports. When an originator is given, rows
 * of other originators stay visible but are grey and cannot be selected. pickDocument() wraps the
 * form: it asks hasDocuments() before running it and leaves the outcome in the session's task.
 */
#include "register/forms/document_picker_form.h"

#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "register/document_search.h"

namespace korlith::documents {

namespace {

constexpr forms::Colour white{255, 255, 255}, grey{192, 192, 192};

// Brings the originator into the shape in which it is compared with the field: trimmed, in
// capitals and padded to the field's width, so " abc" and "ABC" give the same key. A blank one
// becomes an empty string, which the form takes as no restriction.
std::string originatorOf(std::string_view madeBy) {
    return isBlank(madeBy) ? std::string() : POPIN::MADEBY.padded(upper(trim(madeBy)));
}

} // namespace

DocumentPickerForm::DocumentPickerForm(Session& session, std::string_view madeBy, std::string_view current)
    : Form(session.desktop, "DOCUMENT", "Documents"), session_(session), madeBy_(originatorOf(madeBy)),
      row_(session.db().popin().cursor(POPIN::POPIN1)), grid_(add<forms::Grid>("Grid1", row_)),
      shownMadeBy_(textBox("MadeBy", 8)), shownClientDrg_(textBox("ClientDrg", 30)),
      findText_(textBox("FindText", 30)),
      select_(button("SelectDocument", "&Select Document", [this] { select(); })) {
    const Database& db = session.db();
    grid_.column(forms::Column("Originator", POPIN::MADEBY))
        .column(forms::Column("Document No.", POPIN::CLIENTDRG).width(24))
        .column(forms::Column("Title", POPIN::DRGTITLE).width(50).stretch())
        .column(forms::Column(
            "Rev", 3, [&db](const table::Record& row) { return getLRevByDrgNo(db, DocumentKey(row)); }))
        .lines(15)
        .rowColour([this](const table::Record& row) { return choosable(row) ? white : grey; })
        .onRowChange([this] { showRow(); })
        .onActivate([this] {
            // Activating a row does not pass through the button, so its enabled state, kept up to
            // date by showRow(), is what stops a grey row from being chosen.
            if (select_.isEnabled())
                select();
        });
    grid_.setReadOnly(true);
    select_.emphasised();
    for (forms::TextBox* box : {&shownMadeBy_, &shownClientDrg_})
        box->coloured({0, 0, 255}).setEnabled(false);
    findText_.upperCase();
    forms::Button& find = button("Find", "&Find", [this] { this->find(); });
    forms::Button& first =
        pictureButton("First", forms::Icon::Top, "First document", [this] { this->first(); });
    forms::Button& last =
        pictureButton("Last", forms::Icon::Bottom, "Last document", [this] { this->last(); });
    setContent(forms::column({
        forms::heading("Documents List"),
        label("GridLabel", "&Grid").leadsTo(grid_),
        grid_,
        forms::row({label("MadeByLabel", "Originator").leadsTo(shownMadeBy_), shownMadeBy_,
                    label("ClientDrgLabel", "Document No.").leadsTo(shownClientDrg_), shownClientDrg_,
                    forms::stretch()}),
        forms::row({find, findText_, forms::stretch(), select_, first, last, quitButton()}),
    }));
    growWithScreen(70, 70);

    // The first step finds out whether there is anything to choose from: a document of the
    // originator, or any document when none is given. The list then moves to the number in
    // `current`. If that is not found, the cursor is sent back to the originator, so the list
    // opens there wherever the failed search left it.
    hasDocuments_ = madeBy_.empty() ? row_.first() : row_.seek(madeBy_);
    if (hasDocuments_ && !findByNumber(row_, madeBy_, current) && !madeBy_.empty())
        row_.seek(madeBy_);
}

void DocumentPickerForm::comeIntoView() {
    grid_.refresh();
    findText_.focus();
}

bool DocumentPickerForm::choosable(const table::Record& row) const {
    // madeBy_ is already padded to the field's width, so the two can be compared directly.
    return madeBy_.empty() || row[POPIN::MADEBY] == madeBy_;
}

void DocumentPickerForm::showRow() {
    shownMadeBy_.setText(row_.trimmed(POPIN::MADEBY));
    shownClientDrg_.setText(row_.trimmed(POPIN::CLIENTDRG));
    // The button is also off when the cursor is on no row, so select() has a row to read from.
    select_.setEnabled(row_.onRow() && choosable(row_));
}

void DocumentPickerForm::first() {
    // With an originator, first() and last() go to the ends of that originator's documents, not of
    // the register.
    if (madeBy_.empty())
        row_.first();
    else
        row_.seek(madeBy_);
    grid_.refresh();
    grid_.focus();
}

void DocumentPickerForm::last() {
    if (madeBy_.empty())
        row_.last();
    else
        row_.seekLast(madeBy_);
    grid_.refresh();
    grid_.focus();
}

void DocumentPickerForm::find() {
    // With nothing typed or nothing found the grid is not redrawn. The focus returns to the search
    // box either way, ready for another try.
    if (!findText_.text().empty() && findByNumber(row_, madeBy_, findText_.text()))
        grid_.refresh();
    findText_.focus();
}

void DocumentPickerForm::select() {
    chosen_ = row_[POPIN::CLIENTDRG];
    close();
}

std::optional<std::string> pickDocument(Session& session, std::string_view madeBy, std::string_view current,
                                        table::RowNumber& lastShown) {
    DocumentPickerForm form(session, madeBy, current);
    // Set before the early return below, so the caller gets 0 when the list was not shown.
    lastShown = 0;
    if (!form.hasDocuments()) {
        session.desktop.tell("No Documents From:" + trimRight(madeBy), "No Documents");
        session.task.clientDrg = std::string(current);
        return std::nullopt;
    }
    form.run();
    lastShown = form.lastShown();
    // Quit leaves chosen() empty and the task gets `current` back: with `current` "A-10" and no
    // selection, task.clientDrg becomes "A-10".
    session.task.clientDrg = form.chosen().value_or(std::string(current));
    return form.chosen();
}

std::optional<std::string> pickDocument(Session& session, std::string_view madeBy, std::string_view current) {
    table::RowNumber lastShown = 0;
    return pickDocument(session, madeBy, current, lastShown);
}

} // namespace korlith::documents
