#pragma once

#include "platform/forms/qt/cell_editor.h"
#include "platform/forms/qt/grid_view.h"

namespace korlith::forms {

/// The changing of a grid's cells in place.
class GridEditing : public QObject {
public:
    /// `input` gets to filter the events of every editor.
    GridEditing(Form& form, GridView& view, QObject& input) : form_(form), view_(view), input_(input) {}

    /// The editor that is open, if any.
    CellEditor* editor() const { return edit_ ? editors_.at(edit_->column) : nullptr; }

    /// Whether that cell of the current row is a tick box that the user may change.
    bool canTick(int column) const;
    bool canType(int column) const;
    void tick(int column);
    /// Opens an editor on the current cell, read-only if the cell is. False when the cell has no text.
    bool begin();

    /// Ends any edit, and writes its value to the row on which it began.
    void finish();
    /// As finish(), but a value that is refused is dropped.
    void finishIfValid();
    /// True when some typing was lost by it.
    bool abandon();

    /// As GridView::refresh(). An edit goes on as long as its row is still the current one.
    void refresh();
    void placeEditor();

private:
    /// The cell being edited, and the value that its row holds.
    struct Edit {
        table::RowNumber row;
        int column;
        table::Value stored;
    };

    bool canEdit(int column) const;
    CellEditor& editorFor(int column);
    void close();
    void writeTyping();
    void write(table::RowNumber row, int column, const table::Value& value);

    Form& form_;
    GridView& view_;
    QObject& input_;
    /// By column, made when first needed.
    std::map<int, CellEditor*> editors_;
    std::optional<Edit> edit_;
};

} // namespace korlith::forms
