/*
 * Describes a grid column and carries values between a row and its cell. The constructors and
 * chained setters only fill traits_; cell(), value() and write() then work from those for whatever
 * row they are given. cell() makes what is shown, value() what an edit starts from, and write()
 * stores the result. A plain field is shown by way of value(), so its display and its edit start
 * from the same trimmed text.
 */
#include "platform/forms/grid_column.h"

#include "platform/base/text.h"

#include <algorithm>

namespace korlith::forms {
namespace {

using table::FieldType;

constexpr int dateWidth = 10;
/// A longer text field starts at this width, which the user may change.
constexpr int widestField = 30;

} // namespace

Column::Column(std::string heading, const table::Field& field) {
    traits_.heading = std::move(heading);
    traits_.field = field;
    // A text field 80 wide starts at 30 characters, while one 12 wide keeps its 12.
    traits_.width = field.type() == FieldType::Date ? dateWidth : std::min(field.width(), widestField);
    traits_.isRightAligned = field.type() == FieldType::Number;
    // The lambda holds its own copy of the field, so the caller's need not outlive the column.
    if (field.type() == FieldType::Logical)
        traits_.tick = [field](const table::Record& row) { return std::get<bool>(row.value(field)); };
}

Column::Column(std::string heading, int width, FromRow<std::string> text) {
    traits_.heading = std::move(heading);
    traits_.width = width;
    traits_.text = std::move(text);
}

// The text is left empty, since cell() looks at the tick before it. The writer may take a bool out
// of the value because a tick box is written with the negation of its tick.
Column Column::ticks(std::string heading, FromRow<bool> isTicked, std::function<void(bool)> onTick) {
    Column column(std::move(heading), 2, {});
    column.traits_.tick = std::move(isTicked);
    if (onTick)
        column.onWrite([onTick](const table::Value& value) { onTick(std::get<bool>(value)); });
    return column;
}

Column Column::pictures(std::string heading, FromRow<std::optional<Icon>> picture) {
    return Column(std::move(heading), 2, {}).orPicture(std::move(picture));
}

Column& Column::width(int characters) {
    traits_.width = characters;
    return *this;
}

Column& Column::stretch() {
    traits_.stretches = true;
    return *this;
}

Column& Column::rememberedAs(int number, int defaultWidth) {
    traits_.widthNumber = number;
    traits_.defaultWidth = defaultWidth;
    return *this;
}

Column& Column::sortsBy(const table::Order& order) {
    traits_.order = order;
    return *this;
}

Column& Column::inert() {
    traits_.isInert = true;
    return *this;
}

Column& Column::orPicture(FromRow<std::optional<Icon>> picture) {
    traits_.picture = std::move(picture);
    return *this;
}

Column& Column::editable() {
    traits_.isEditable = true;
    return *this;
}

Column& Column::upperCase() {
    traits_.isUpperCase = true;
    return *this;
}

Column& Column::choices(std::vector<Choice> entries) {
    traits_.choices = std::move(entries);
    return editable();
}

Column& Column::writtenAsTyped() {
    traits_.isWrittenAsTyped = true;
    return editable();
}

Column& Column::onWrite(Writer write) {
    traits_.write = std::move(write);
    return editable();
}

Column& Column::afterWrite(std::function<void()> action) {
    traits_.afterWrite = std::move(action);
    return editable();
}

// The first source that applies wins: a picture for this row, then the tick, the computed text and
// the field. A column with none of them, such as one of pictures() on a row without a picture,
// shows an empty text.
Cell Column::cell(const table::Record& row, DateOrder dateOrder) const {
    if (const auto picture = traits_.picture ? traits_.picture(row) : std::nullopt)
        return {.picture = picture};
    if (traits_.tick)
        return {.tick = traits_.tick(row)};
    if (traits_.text)
        return {.text = trimRight(traits_.text(row))};
    return {.text = traits_.field ? fieldText(row, dateOrder) : ""};
}

// Needs a tick, a field or a text function; hasText() tells whether one of the latter two is
// there. A stored "AB   " comes back as "AB", so padding alone never makes an edit look changed.
table::Value Column::value(const table::Record& row) const {
    if (traits_.tick)
        return traits_.tick(row);
    const table::Value stored = traits_.field ? row.value(*traits_.field) : traits_.text(row);
    const auto* text = std::get_if<std::string>(&stored);
    return text ? trimRight(*text) : stored;
}

void Column::write(table::Cursor& row, const table::Value& value) const {
    // A computed column has no field, so without a writer value() throws here. When storing
    // throws, afterWrite is not reached.
    if (traits_.write)
        traits_.write(value);
    else
        row.update([&](table::Row& values) { values.setValue(traits_.field.value(), value); });
    if (traits_.afterWrite)
        traits_.afterWrite();
}

std::string Column::fieldText(const table::Record& row, DateOrder dateOrder) const {
    const std::string text = valueText(value(row), dateOrder);
    // The choice is looked up by the trimmed text. With a choice "A" described as "Active", a
    // stored "A " shows as "A  Active"; a value that is not listed shows as it is.
    const auto choice = std::ranges::find(traits_.choices, text, &Choice::value);
    return choice == traits_.choices.end() ? text : choiceText(*choice);
}

// Takes no bool: the last line would throw std::bad_variant_access. cell() returns before this for
// a tick column.
std::string valueText(const table::Value& value, DateOrder dateOrder) {
    if (const auto* number = std::get_if<int64_t>(&value))
        return std::to_string(*number);
    if (const auto* date = std::get_if<Date>(&value))
        return date->empty() ? "" : date->text(dateOrder);
    return std::get<std::string>(value);
}

// The trim drops the two separating blanks when the value or the description is empty.
std::string choiceText(const Choice& choice) {
    return trim(choice.value + "  " + choice.description);
}

} // namespace korlith::forms
