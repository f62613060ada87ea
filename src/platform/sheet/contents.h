#pragma once

#include "platform/sheet/worksheet.h"

#include <cstdint>

namespace korlith::sheet {

/// How a cell looks. Each format writes one cell-format record for each, in this order.
enum Style : uint8_t { Plain, Heading, Dated };

struct StoredCell {
    uint16_t row;
    uint16_t column;
    Style style;
    /// A date is a number of days.
    std::variant<std::string, double, bool> value;
};

/// A sheet in the terms that both formats share.
struct Contents {
    uint16_t rowCount;
    /// In 256ths of a character.
    std::vector<uint16_t> columnWidths;
    std::string dateFormat;
    /// Row by row, without the empty ones.
    std::vector<StoredCell> cells;
};

/// A Refusal when the sheet is beyond the limits of the formats.
Contents contentsOf(const Worksheet& sheet);

} // namespace korlith::sheet
