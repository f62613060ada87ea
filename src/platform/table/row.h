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
    /// `origin` names the table in messages.
    explicit Structure(std::vector<Field> fields, std::string origin = "The table");

    const std::vector<Field>& fields() const;
    /// The field of that name, in any letter case, as this table has it.
    std::optional<Field> find(std::string_view name) const;
    bool has(const Field& field) const;

    /// A field as this table has it, and where it lies in a stored row.
    struct Column {
        Field field;
        size_t index = 0;
        size_t offset = 0;
    };
    /// An Error when there is no field of that name.
    const Column& column(const Field& field) const;
    const std::vector<Column>& memoColumns() const;
    /// A stored row with every value empty.
    const std::string& blankBytes() const;
    const std::string& origin() const;
    /// Whether the rows of both are stored alike.
    bool operator==(const Structure& other) const;

private:
    struct Layout;
    std::shared_ptr<const Layout> layout_;
};

/// The values of one row, to read. Naming a field that the row lacks is an Error.
class Record {
public:
    virtual ~Record() = default;

    const Structure& structure() const { return structure_; }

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
    /// The row as a table file stores it, its deletion mark first.
    std::string_view bytes() const { return bytes_; }

protected:
    explicit Record(const Structure& structure);
    Record(const Record&) = default;
    Record(Record&&) = default;
    Record& operator=(const Record&) = default;
    Record& operator=(Record&&) = default;

    virtual std::string memo(const Structure::Column& column) const = 0;

    Structure structure_;
    std::string bytes_;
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

private:
    std::string memo(const Structure::Column& column) const override;
    void store(const Structure::Column& column, std::string_view text);

    /// By field index; empty until a memo is set.
    std::vector<std::string> memos_;
};

} // namespace korlith::table
