#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korlith::table {

enum class FieldType : char {
    Text = 'C',
    Number = 'N',
    Date = 'D',
    Logical = 'L',
    Memo = 'M',
    Picture = 'G'
};

/// A field's name, type and width. Rows find a field by its name, so one constant serves every table
/// that has the field, whatever its place or width there.
class Field {
public:
    static constexpr size_t longestName = 10;

    constexpr Field(std::string_view name, FieldType type, int width, int decimals = 0)
        : type_(type), width_(width), decimals_(decimals) {
        for (const char letter : name.substr(0, longestName)) {
            name_[nameSize_++] = letter;
            id_ = id_ * 64 + (letter - ' ') % 64;
        }
    }

    /// Upper case.
    constexpr std::string_view name() const { return {name_, nameSize_}; }
    /// The name as one number, for quick comparison.
    constexpr uint64_t id() const { return id_; }
    constexpr FieldType type() const { return type_; }
    constexpr int width() const { return width_; }
    constexpr int decimals() const { return decimals_; }
    /// Whether its values lie in the memo file.
    constexpr bool isMemo() const { return type_ == FieldType::Memo || type_ == FieldType::Picture; }
    constexpr bool operator==(const Field&) const = default;

private:
    char name_[longestName] = {};
    size_t nameSize_ = 0;
    uint64_t id_ = 0;
    FieldType type_;
    int width_;
    int decimals_;
};

struct TextField : Field {
    constexpr TextField(std::string_view name, int width) : Field(name, FieldType::Text, width) {}
    /// The text as the field holds it, and so as a key has it: padded with blanks or cut to the width.
    std::string padded(std::string_view text) const;
};

/// A whole number; the width counts its sign.
struct NumberField : Field {
    constexpr NumberField(std::string_view name, int width) : Field(name, FieldType::Number, width) {}
};

struct DateField : Field {
    constexpr explicit DateField(std::string_view name) : Field(name, FieldType::Date, 8) {}
};

struct LogicalField : Field {
    constexpr explicit LogicalField(std::string_view name) : Field(name, FieldType::Logical, 1) {}
};

/// Bytes of any length, kept in the memo file.
struct MemoField : Field {
    constexpr explicit MemoField(std::string_view name, FieldType type = FieldType::Memo)
        : Field(name, type, 4) {}
};

struct PictureField : MemoField {
    constexpr explicit PictureField(std::string_view name) : MemoField(name, FieldType::Picture) {}
};

/// A named index order. Its key expression joins terms with "+". A term is a text field, a "text",
/// DTOS(date), STR(number,width), UPPER(term), LEFT(term,width), IIF(logical,term,term), or a call of a
/// function registered with the Engine. Keys sort by unsigned bytes, equal keys in stored order.
struct Order {
    std::string_view name;
    std::string_view expression;
};

/// No index: the rows as they were stored.
inline constexpr Order storedOrder{};

} // namespace korlith::table
