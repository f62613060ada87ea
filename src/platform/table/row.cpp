/*
 * Typed reading and writing of one table row held as a string of fixed-width text columns. A read
 * looks the field up in the row's structure, checks its type, slices the bytes at the column's
 * offset and converts that text; a write converts the other way and ends in `store`, which
 * overwrites the same slice. Memo contents bypass the row's bytes: reads go through the virtual
 * `memo`, and `Row` keeps them in a list of its own. Values whose type is known only at run time
 * are routed to these same typed accessors.
 */
#include "platform/table/row.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/table/storage/bytes.h"

#include <algorithm>
#include <charconv>

namespace korlith::table {
namespace {

using Column = Structure::Column;

Error wrongType(const Structure& structure, const Field& field) {
    return Error(structure.origin() + " has another type of value in its field " + std::string(field.name()) +
                 ".");
}

const Column& typedColumn(const Structure& structure, const Field& field) {
    // The table's own column is what callers go on to use, so its offset, width and decimals
    // count, not those of the field passed in. Two memo fields match even if their types differ.
    const Column& column = structure.column(field);
    if (column.field.type() != field.type() && !(column.field.isMemo() && field.isMemo()))
        throw wrongType(structure, field);
    return column;
}

std::string_view storedValue(const Record& record, const Field& field) {
    const Column& column = typedColumn(record.structure(), field);
    return record.bytes().substr(column.offset, column.field.width());
}

/// The whole part of a stored number; nothing when the text is no number.
std::optional<int64_t> wholePart(std::string_view text) {
    // `from_chars` takes neither leading blanks nor a plus sign, so they go first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\0' || text.front() == '+'))
        text.remove_prefix(1);
    // A blank field counts as 0, and so does a bare fraction such as ".75" or "-.75", which
    // `from_chars` would reject for want of a digit before the point.
    if (text.empty() || text.starts_with('.') || text.starts_with("-."))
        return 0;
    int64_t number = 0;
    const auto [end, failure] = std::from_chars(text.begin(), text.end(), number);
    // Decimals are dropped, not rounded: "  12.75" stops at the point and gives 12. "12x" gives
    // nothing, nor does a number too large for 64 bits.
    if (failure != std::errc() || (end != text.end() && *end != '.' && *end != ' '))
        return std::nullopt;
    return number;
}

} // namespace

std::string TextField::padded(std::string_view text) const {
    return padRight(text, width());
}

Record::Record(const Structure& structure) : structure_(structure), bytes_(structure.blankBytes()) {}

std::string Record::operator[](const TextField& field) const {
    return std::string(view(field));
}

int64_t Record::operator[](const NumberField& field) const {
    const std::optional<int64_t> number = wholePart(storedValue(*this, field));
    if (!number)
        throw wrongType(structure_, field);
    return *number;
}

Date Record::operator[](const DateField& field) const {
    return Date::fromKey(storedValue(*this, field));
}

bool Record::operator[](const LogicalField& field) const {
    return storage::isTrue(storedValue(*this, field).front());
}

std::string Record::operator[](const MemoField& field) const {
    return memo(typedColumn(structure_, field));
}

std::string Record::trimmed(const TextField& field) const {
    return trimRight(view(field));
}

std::string_view Record::view(const TextField& field) const {
    return storedValue(*this, field);
}

Value Record::value(const Field& field) const {
    // Looked up without a type check, since the table's type decides which kind of value comes
    // back; the caller's field serves to find the column.
    const Column& column = structure_.column(field);
    switch (column.field.type()) {
    case FieldType::Text: return bytes_.substr(column.offset, column.field.width());
    case FieldType::Number: return (*this)[NumberField(field.name(), field.width())];
    case FieldType::Date: return (*this)[DateField(field.name())];
    case FieldType::Logical: return (*this)[LogicalField(field.name())];
    default: return memo(column);
    }
}

Row::Row(const Structure& structure) : Record(structure) {}

Row::Row(const Record& source) : Record(source.structure()) {
    takeFrom(source);
}

Row& Row::set(const TextField& field, std::string_view text) {
    store(typedColumn(structure_, field), text);
    return *this;
}

Row& Row::set(const NumberField& field, int64_t number) {
    const Column& column = typedColumn(structure_, field);
    std::string text = std::to_string(number);
    if (column.field.decimals() > 0)
        text += '.' + std::string(column.field.decimals(), '0');
    // Checked before storing, because `store` would cut off the last digits without a word. With
    // width 8 and 2 decimals, 12345 becomes "12345.00" and fits, while 123456 needs 9 characters
    // and throws.
    if (std::ssize(text) > column.field.width())
        throw Error("The number " + std::to_string(number) + " does not fit in the field " +
                    std::string(field.name()) + ".");
    store(column, padLeft(text, column.field.width()));
    return *this;
}

Row& Row::set(const DateField& field, Date date) {
    store(typedColumn(structure_, field), date.key());
    return *this;
}

Row& Row::set(const LogicalField& field, bool flag) {
    store(typedColumn(structure_, field), flag ? "T" : "F");
    return *this;
}

Row& Row::set(const MemoField& field, std::string_view bytes) {
    const Column& column = typedColumn(structure_, field);
    // The list is either empty or has one entry per field, which `memo` relies on when it indexes.
    // Later calls leave the size and the other memos as they are.
    memos_.resize(structure_.fields().size());
    memos_[column.index] = bytes;
    return *this;
}

Row& Row::setValue(const Field& field, const Value& value) {
    const std::string_view name = field.name();
    // The kind of value picks the setter, whose type check then throws if the column is of another
    // type.
    if (const auto* number = std::get_if<int64_t>(&value))
        return set(NumberField(name, field.width()), *number);
    if (const auto* date = std::get_if<Date>(&value))
        return set(DateField(name), *date);
    if (const auto* flag = std::get_if<bool>(&value))
        return set(LogicalField(name), *flag);
    // Text and memos both arrive as strings, so here the table's column decides.
    if (structure_.column(field).field.isMemo())
        return set(MemoField(name), std::get<std::string>(value));
    return set(TextField(name, field.width()), std::get<std::string>(value));
}

// Fields that the source lacks keep their present values. An Error midway leaves the fields before
// it already taken.
Row& Row::takeFrom(const Record& source) {
    for (const Field& field : structure_.fields()) {
        if (!source.structure().has(field))
            continue;
        const Column& from = source.structure().column(field);
        // Equal fields are copied as stored, so 12.75 keeps its decimals; by way of `setValue` it
        // would pass through a whole number and come out as 12.00.
        if (from.field == field && !field.isMemo())
            store(structure_.column(field), source.bytes().substr(from.offset, field.width()));
        else
            setValue(field, source.value(field));
    }
    return *this;
}

std::string Row::memo(const Column& column) const {
    return memos_.empty() ? std::string() : memos_[column.index];
}

void Row::store(const Column& column, std::string_view text) {
    storage::copyPadded(text, {bytes_.data() + column.offset, static_cast<size_t>(column.field.width())});
}

} // namespace korlith::table
