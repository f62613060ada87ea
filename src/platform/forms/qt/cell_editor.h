#pragma once

#include "platform/forms/desktop.h"
#include "platform/forms/grid_column.h"
#include "platform/forms/qt/line_edit.h"

#include <QComboBox>

namespace korlith::forms {

/// The box that lies over a cell of one column while the cell is edited, or its text is offered for copying.
class CellEditor : public QWidget {
public:
    CellEditor(Form& form, const Column& column, QWidget* sheet);

    std::function<void()> typed;
    /// The user has picked from the drop-down list.
    std::function<void()> chosen;

    /// The widget that takes the keys.
    QWidget& box() const { return *focusProxy(); }

    void open(const table::Value& value, const QRect& cell, bool readOnly);
    /// A Refusal when the text of a date names no day.
    table::Value value() const;
    bool hasTyping() const { return line_ && line_->isModified(); }

private:
    void makeLine(Form& form, const Column::Traits& column);
    void makeList();

    const Desktop& desktop_;
    table::FieldType type_;
    std::vector<Choice> choices_;
    /// What the cell held, which stands when it is none of the choices and none is picked.
    table::Value original_;
    LineEdit* line_ = nullptr;
    QComboBox* list_ = nullptr;
};

} // namespace korlith::forms
