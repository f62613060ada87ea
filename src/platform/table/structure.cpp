/*
 * Checks a list of fields and lays them out as the columns of a fixed-width row. The constructor
 * feeds the fields in order to Layout::add(), which refuses bad ones and gives each its offset.
 * The lookups then only read that layout, by id through a hash table or by name through a scan.
 */
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/table/row.h"

#include <algorithm>
#include <array>

namespace korlith::table {
namespace {

// A slot is one byte holding an index plus one, so 255 is the highest count that fits. It also
// leaves over half of the 512 slots empty, which ends each probe in slotOf().
constexpr size_t mostFields = 255;

bool isValidName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char letter) {
        return (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') || letter == '_';
    });
}

bool isValidShape(const Field& field) {
    const int width = field.width(), decimals = field.decimals();
    switch (field.type()) {
    case FieldType::Text: return width >= 1 && width <= 255 && decimals == 0;
    case FieldType::Number: return width <= 20 && decimals >= 0 && decimals < width;
    case FieldType::Date: return width == 8;
    case FieldType::Logical: return width == 1;
    case FieldType::Memo:
    case FieldType::Picture: return width == 4;
    }
    return false;
}

// The result must be exactly as long as the field is wide, since add() takes the next column's
// offset from the bytes so far.
std::string emptyBytes(const Field& field) {
    if (field.isMemo())
        return std::string(field.width(), '\0');
    if (field.type() == FieldType::Number && field.decimals() == 0)
        return padLeft(0, field.width());
    return padRight(field.type() == FieldType::Logical ? "F" : "", field.width());
}

} // namespace

struct Structure::Layout {
    std::string origin;
    std::vector<Field> fields;
    std::vector<Column> columns;
    std::vector<Column> memoColumns;
    // The leading byte is the DBF deletion mark, a space for a live row.
    std::string blankBytes = " ";
    /// A hash table of the columns by name: each slot holds an index plus one, or 0.
    std::array<uint8_t, 512> slots{};

    /// The slot that holds the field, or the empty one where it would go.
    size_t slotOf(const Field& field) const {
        // The shift leaves the top 9 bits of a 64-bit product, a slot from 0 to 511.
        size_t slot = field.id() * 0x9E3779B97F4A7C15 >> 55;
        while (slots[slot] != 0 && columns[slots[slot] - 1].field.id() != field.id())
            slot = (slot + 1) % slots.size();
        return slot;
    }

    void add(const Field& field) {
        if (!isValidName(field.name()) || !isValidShape(field) || slots[slotOf(field)] != 0)
            throw Error(origin + " has a field that cannot be used: " + std::string(field.name()) + ".");
        // The offset is read before the field's own bytes are added: a Text of 10 and then a Date
        // of 8 start at 1 and 11, and the row is 19 bytes long.
        columns.push_back({field, columns.size(), blankBytes.size()});
        slots[slotOf(field)] = static_cast<uint8_t>(columns.size());
        blankBytes += emptyBytes(field);
        if (field.isMemo())
            memoColumns.push_back(columns.back());
    }
};

Structure::Structure(std::vector<Field> fields, std::string origin) {
    if (fields.empty() || fields.size() > mostFields)
        throw Error(origin + " must have from 1 to 255 fields.");
    auto layout = std::make_shared<Layout>();
    // add() names the origin in its errors, so this is set first.
    layout->origin = std::move(origin);
    for (const Field& field : fields)
        layout->add(field);
    layout->fields = std::move(fields);
    layout_ = std::move(layout);
}

const std::vector<Field>& Structure::fields() const {
    return layout_->fields;
}

std::optional<Field> Structure::find(std::string_view name) const {
    for (const Field& field : fields()) {
        if (equalsIgnoringCase(field.name(), name))
            return field;
    }
    return std::nullopt;
}

bool Structure::has(const Field& field) const {
    return layout_->slots[layout_->slotOf(field)] != 0;
}

const Structure::Column& Structure::column(const Field& field) const {
    const size_t number = layout_->slots[layout_->slotOf(field)];
    if (number == 0)
        throw Error(origin() + " has no field " + std::string(field.name()) + ".");
    return layout_->columns[number - 1];
}

const std::vector<Structure::Column>& Structure::memoColumns() const {
    return layout_->memoColumns;
}

const std::string& Structure::blankBytes() const {
    return layout_->blankBytes;
}

const std::string& Structure::origin() const {
    return layout_->origin;
}

// The origin takes no part: structures of different files are equal when their fields are.
bool Structure::operator==(const Structure& other) const {
    return layout_ == other.layout_ || fields() == other.fields();
}

} // namespace korlith::table
