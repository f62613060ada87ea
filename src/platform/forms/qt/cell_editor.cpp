/*
 * Lays an edit box over a grid cell: a drop-down list when the column has choices, and otherwise a
 * line. The constructor builds that one widget for the column, and open() can then be called again
 * for cell after cell. value() turns what the box holds back into a value of the column's type,
 * and leaves it to the caller to compare and store it.
 */
#include "platform/forms/qt/cell_editor.h"

#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/strings.h"

#include <QHBoxLayout>
#include <QRegularExpressionValidator>

namespace korlith::forms {
namespace {

using table::FieldType;

constexpr int longestDate = 10;

} // namespace

CellEditor::CellEditor(Form& form, const Column& column, QWidget* sheet)
    : QWidget(sheet), desktop_(form.desktop()),
      type_(column.traits().field ? column.traits().field->type() : FieldType::Text),
      choices_(column.traits().choices) {
    hide();
    // Either call sets the focus proxy, which box() returns, so it has to come before the first
    // use of box().
    if (choices_.empty())
        makeLine(form, column.traits());
    else
        makeList();
    box().setObjectName(
        toQt(column.traits().field ? column.traits().field->name() : column.traits().heading));
    box().setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    box().setMinimumSize(0, 0);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(&box());
}

void CellEditor::open(const table::Value& value, const QRect& cell, bool readOnly) {
    original_ = value;
    if (list_) {
        const auto choice = std::ranges::find(choices_, std::get<std::string>(value), &Choice::value);
        // With index -1 nothing is selected, and value() then gives back original_, so an unlisted
        // value survives being opened.
        list_->setCurrentIndex(choice == choices_.end() ? -1 : choice - choices_.begin());
    } else {
        line_->setText(toQt(valueText(value, desktop_.dateOrder)));
    }
    setGeometry(cell);
    show();
    setFocus();
    if (list_) {
        list_->showPopup();
        return;
    }
    line_->setReadOnly(readOnly);
    line_->setModified(false);
    // With everything selected, the first character typed replaces the old text.
    line_->selectAll();
}

table::Value CellEditor::value() const {
    if (list_)
        return list_->currentIndex() < 0 ? original_ : choices_[list_->currentIndex()].value;
    const std::string text = trimRight(fromQt(line_->text()));
    if (type_ == FieldType::Number)
        return leadingNumber(text);
    if (type_ != FieldType::Date)
        return text;
    const Date date = Date::fromText(text, desktop_.dateOrder);
    // An emptied box is a valid empty date; only text that gives no date is refused.
    if (date.empty() && !text.empty())
        throw Refusal("Invalid Date");
    return date;
}

void CellEditor::makeLine(Form& form, const Column::Traits& column) {
    line_ = new LineEdit(form, this);
    line_->upperCase = column.isUpperCase;
    line_->holdsText = type_ == FieldType::Text;
    // The pattern also lets through an empty text and a lone minus, so value() has to cope with
    // both.
    if (type_ == FieldType::Number)
        line_->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), line_));
    if (column.field)
        line_->setMaxLength(type_ == FieldType::Date ? longestDate : column.field->width());
    line_->setFrame(false);
    // Unlike textChanged, textEdited is not sent for setText(), so filling the box in open() does
    // not count as typing.
    connect(line_, &QLineEdit::textEdited, this, [this] { typed(); });
    setFocusProxy(line_);
}

void CellEditor::makeList() {
    list_ = new QComboBox(this);
    for (const Choice& choice : choices_)
        list_->addItem(toQt(choiceText(choice)));
    // Sent only for a pick by the user, even of the entry already selected, and not for
    // setCurrentIndex().
    connect(list_, &QComboBox::activated, this, [this] { chosen(); });
    setFocusProxy(list_);
}

} // namespace korlith::forms
