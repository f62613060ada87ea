/*
 * Writes the contents as a BIFF2 file, one flat run of records with no container around it. Fonts,
 * number formats and cell formats come before the column widths and cells. Cells refer to those
 * formats by position, so writeStyles and recordOf both go through fontOf and numberFormatOf to
 * stay in step.
 */
#include "platform/sheet/excel2.h"

#include "platform/sheet/record.h"

namespace korlith::sheet {
namespace {

enum Kind : uint16_t {
    Dimensions = 0x00,
    Number = 0x03,
    Label = 0x04,
    Boolean = 0x05,
    Beginning = 0x09,
    End = 0x0A,
    NumberFormat = 0x1E,
    ColumnWidth = 0x24,
    Font = 0x31,
    CodePage = 0x42,
    CellFormat = 0x43,
};

constexpr uint16_t version = 2;
constexpr uint16_t worksheetType = 0x10;
constexpr uint16_t tenPoints = 200;

uint8_t fontOf(Style style) {
    return style == Heading ? 1 : 0;
}

uint8_t numberFormatOf(Style style) {
    return style == Dated ? 1 : 0;
}

void writeStyles(std::string& file, const Contents& contents) {
    // Plain first, then bold, which gives them the positions 0 and 1 that fontOf returns.
    for (const bool isBold : {false, true})
        file << Record(Font).word(tenPoints).word(isBold).shortText("Arial");
    file << Record(NumberFormat).shortText("General") << Record(NumberFormat).shortText(contents.dateFormat);
    for (const Style style : {Plain, Heading, Dated})
        file << Record(CellFormat).byte(fontOf(style)).zeros(1).byte(numberFormatOf(style)).zeros(1);
}

Record recordOf(const StoredCell& cell) {
    const auto begin = [&](Kind kind) {
        // The font sits above the low six bits, which hold the number format: a heading gives 1 <<
        // 6 | 0 = 0x40, a date 0x01.
        const uint8_t look = fontOf(cell.style) << 6 | numberFormatOf(cell.style);
        return Record(kind).word(cell.row).word(cell.column).byte(cell.style).byte(look).zeros(1);
    };
    if (const auto* text = std::get_if<std::string>(&cell.value))
        return begin(Label).shortText(*text);
    if (const auto* number = std::get_if<double>(&cell.value))
        return begin(Number).number(*number);
    return begin(Boolean).byte(std::get<bool>(cell.value)).zeros(1);
}

} // namespace

std::string excel2File(const Contents& contents) {
    const std::vector<uint16_t>& widths = contents.columnWidths;
    std::string file;
    file << Record(Beginning).word(version).word(worksheetType) << Record(CodePage).word(1252);
    writeStyles(file, contents);
    // Each record covers a range of one column. Its number fits in a byte because contentsOf
    // allows at most 256 columns.
    for (size_t column = 0; column < widths.size(); ++column)
        file << Record(ColumnWidth).byte(column).byte(column).word(widths[column]);
    // Both upper bounds are one past the last row and column.
    file << Record(Dimensions).word(0).word(contents.rowCount).word(0).word(widths.size());
    for (const StoredCell& cell : contents.cells)
        file << recordOf(cell);
    return file << Record(End);
}

} // namespace korlith::sheet
