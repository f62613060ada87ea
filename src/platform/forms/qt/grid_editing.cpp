/*
 * Runs the editing of one cell at a time. begin() records the row, column and starting value in
 * edit_ and opens the column's editor; finish() closes it and writes the value if it differs,
 * while abandon() closes it without writing. edit_ alone decides whether an editor counts as open.
 * Every write goes to the row on which the edit began, wherever the cursor is by then, and ends in
 * a refresh().
 */
#include "platform/forms/qt/grid_editing.h"

#include "platform/forms/form.h"

namespace korlith::forms {

bool GridEditing::canTick(int column) const {
    return canEdit(column) && view_.columns()[column].traits().tick;
}

bool GridEditing::canType(int column) const {
    return canEdit(column) && !view_.columns()[column].traits().tick;
}

void GridEditing::tick(int column) {
    write(view_.rows().rowNumber(), column, !view_.columns()[column].traits().tick(view_.rows()));
}

bool GridEditing::begin() {
    const int place = view_.currentColumn();
    const Column& column = view_.columns()[place];
    // A list cannot be opened just for copying, so a read-only cell with choices is turned away.
    // Callers have ended any earlier edit, since edit_ is simply replaced below.
    if (!view_.rows() || !column.hasText() || (!canType(place) && !column.traits().choices.empty()))
        return false;
    view_.showCurrent();
    if (view_.sheet().highlightedLine() < 0)
        return false;
    CellEditor& editor = editorFor(place);
    edit_ = Edit{view_.rows().rowNumber(), place, column.value(view_.rows())};
    editor.open(edit_->stored, view_.sheet().cellRect(view_.sheet().highlightedLine(), place),
                !canType(place));
    // The box cuts a text that is longer than it takes; merely opening it must not count as a change.
    edit_->stored = editor.value();
    return true;
}

void GridEditing::finish() {
    if (!edit_)
        return;
    const Edit edit = *edit_;
    // Read before closing: if value() throws a Refusal, the editor stays open with its text.
    // Closing then comes before write(), whose refresh() would otherwise find the edit still open
    // and could finish it a second time.
    const table::Value value = editor()->value();
    close();
    if (value != edit.stored)
        write(edit.row, edit.column, value);
}

void GridEditing::finishIfValid() {
    try {
        finish();
    } catch (const Refusal&) {
        abandon();
    }
}

bool GridEditing::abandon() {
    if (!edit_)
        return false;
    // Typing that was written at every keystroke is already stored, so nothing is lost.
    const bool losesTyping =
        editor()->hasTyping() && !view_.columns()[edit_->column].traits().isWrittenAsTyped;
    close();
    return losesTyping;
}

void GridEditing::refresh() {
    view_.refresh();
    if (edit_ && edit_->row != view_.rows().rowNumber())
        finish();
    placeEditor();
}

void GridEditing::placeEditor() {
    if (edit_)
        editor()->setGeometry(view_.sheet().cellRect(view_.sheet().highlightedLine(), edit_->column));
}

bool GridEditing::canEdit(int column) const {
    return view_.rows() && !view_.sheet().isColumnHidden(column) && view_.isEditable(column, view_.rows());
}

CellEditor& GridEditing::editorFor(int column) {
    CellEditor*& editor = editors_[column];
    if (!editor) {
        // The sheet's viewport is the parent and deletes the editor.
        editor = new CellEditor(form_, view_.columns()[column], view_.sheet().viewport());
        editor->box().installEventFilter(&input_);
        editor->typed = [this] { form_.handle([this] { writeTyping(); }); };
        editor->chosen = [this] { form_.handle([this] { finish(); }); };
    }
    return *editor;
}

void GridEditing::close() {
    CellEditor& open = *editor();
    // Must come before the focus moves: the sheet hands its focus back to any editor that still
    // counts as open.
    edit_.reset();
    // Done before hiding, as Qt would otherwise pick the next widget for the focus. Focus that is
    // already elsewhere stays there.
    if (open.window()->focusWidget() == &open.box())
        view_.sheet().setFocus();
    open.hide();
}

void GridEditing::writeTyping() {
    if (!edit_ || !view_.columns()[edit_->column].traits().isWrittenAsTyped)
        return;
    // Makes finish() find no change later. After "A" and "AB" have been typed and written, leaving
    // the cell writes nothing more.
    edit_->stored = editor()->value();
    write(edit_->row, edit_->column, editor()->value());
}

/// The form may have moved the cursor since the edit began; it is lent to the edited row and then put back.
void GridEditing::write(table::RowNumber row, int column, const table::Value& value) {
    table::Cursor& rows = view_.rows();
    const table::Cursor current = rows;
    const auto showOutcome = [&] {
        // If the edit began on row 7 and the cursor is on 9, it goes to 7 for the write and back
        // to 9. If it was on 7 all along, it stays where the write left it, unless that is off the
        // rows.
        if (current.rowNumber() != row || !rows)
            rows = current;
        refresh();
    };
    try {
        if (!rows.goTo(row))
            throw table::RowGone();
        view_.columns()[column].write(rows, value);
    } catch (const Refusal&) {
        // The cursor is put back and the stored value shown before the Refusal goes on to the
        // caller.
        showOutcome();
        throw;
    }
    showOutcome();
}

} // namespace korlith::forms
