#pragma once

#include "platform/base/date.h"
#include "platform/table/field.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace korlith::table {

/// A field's value, for code that learns of fields only as it runs.
using Value = std::variant<std::string, int64_t, Date, bool>;

/// The fields of a table, in order.
class Structure {
public:
    explicit Structure(std::vector<Field> fields);

    const std::vector<Field>& fields() const;
    /// The field of that name, in any letter case, as this table has it.
    std::optional<Field> find(std::string_view name) const;
    bool has(const Field& field) const;
};

/// The values of one row, to read. Naming a field that the row lacks is an Error.
class Record {
public:
    virtual ~Record() = default;

    const Structure& structure() const;

    /// At the field's full width.
    std::string operator[](const TextField& field) const;
    int64_t operator[](const NumberField& field) const;
    Date operator[](const DateField& field) const;
    bool operator[](const LogicalField& field) const;
    std::string operator[](const MemoField& field) const;

    /// Without trailing blanks.
    std::string trimmed(const TextField& field) const;
    /// As operator[] without the copy; good until the record moves or changes.
    std::string_view view(const TextField& field) const;
    Value value(const Field& field) const;
};

/// A row's values held in memory, memos included.
class Row : public Record {
public:
    /// Every value empty.
    explicit Row(const Structure& structure);
    /// A copy that stays as it is when a cursor moves on.
    explicit Row(const Record& source);

    /// Pads or cuts the text to the field's width.
    Row& set(const TextField& field, std::string_view text);
    /// A number that does not fit is an Error.
    Row& set(const NumberField& field, int64_t number);
    Row& set(const DateField& field, Date date);
    Row& set(const LogicalField& field, bool flag);
    Row& set(const MemoField& field, std::string_view bytes);
    Row& setValue(const Field& field, const Value& value);
    /// Takes every field that the source has under the same name.
    Row& takeFrom(const Record& source);
};

} // namespace korlith::table
