/*
 * Builds a workbook of one sheet as two runs of records, the book's and the sheet's, joined into
 * one stream inside a compound file. The book's records hold the fonts, the formats and an entry
 * with the sheet's byte offset; the sheet's hold the column widths and the cells, which refer to
 * those formats by position. The book's records are built twice, because the offset is their own
 * length.
 */
#include "platform/sheet/excel5.h"

#include "platform/sheet/compound_file.h"
#include "platform/sheet/record.h"

namespace korlith::sheet {
namespace {

enum Kind : uint16_t {
    End = 0x0A,
    Font = 0x31,
    BookWindow = 0x3D,
    CodePage = 0x42,
    ColumnInfo = 0x7D,
    SheetEntry = 0x85,
    CellFormat = 0xE0,
    Dimensions = 0x200,
    Number = 0x203,
    Label = 0x204,
    Boolean = 0x205,
    SheetWindow = 0x23E,
    NamedStyle = 0x293,
    NumberFormat = 0x41E,
    Beginning = 0x809,
};

enum StreamType : uint16_t { BookStream = 0x05, SheetStream = 0x10 };

constexpr uint16_t tenPoints = 200;
constexpr uint16_t automaticColour = 0x7FFF;
constexpr uint16_t boldFont = 1;
/// The first number that is free for a number format of the file's own.
constexpr uint16_t dateFormatNumber = 164;
/// Every workbook begins with this many formats for styles; those of the cells follow.
constexpr uint16_t styleFormatCount = 15;

Record beginningOf(StreamType type) {
    constexpr uint16_t version = 0x0500, build = 0x096C, year = 1993;
    return Record(Beginning).word(version).word(type).word(build).word(year);
}

Record bookWindow() {
    constexpr uint16_t width = 16000, height = 9000, withScrollBarsAndTabs = 0x38, tabBarShare = 600;
    Record window = Record(BookWindow).zeros(4).word(width).word(height).word(withScrollBarsAndTabs);
    return window.zeros(4).word(1).word(tabBarShare);
}

Record font(bool isBold) {
    // Bold is stated twice, as a flag and as a weight of 700 against 400.
    Record font = Record(Font).word(tenPoints).word(isBold).word(automaticColour).word(isBold ? 700 : 400);
    return font.zeros(6).shortText("Arial");
}

Record format(uint16_t font, uint16_t numberFormat, bool isForCells) {
    // Bit 0 locks. In lockedStyle, bit 2 marks a format for styles and the top twelve bits say
    // that it has no parent; in lockedCell those bits are 0, which makes the first style format
    // the parent.
    constexpr uint16_t lockedCell = 0x0001, lockedStyle = 0xFFF5;
    constexpr uint8_t atBottom = 0x20, ownFontAndNumberFormat = 0x0C;
    constexpr uint16_t systemColours = 0x20C0;
    Record format =
        Record(CellFormat).word(font).word(numberFormat).word(isForCells ? lockedCell : lockedStyle);
    // A cell's format has to declare its font and number format as its own, or the parent's may be
    // taken for them.
    return format.byte(atBottom).byte(isForCells ? ownFontAndNumberFormat : 0).word(systemColours).zeros(6);
}

void writeStyles(std::string& book, const Contents& contents) {
    // Position gives a font its number, so the second one written is boldFont. The formats below
    // use only numbers 0 and 1.
    for (uint16_t number = 0; number < 4; ++number)
        book << font(number == boldFont);
    book << Record(NumberFormat).word(dateFormatNumber).shortText(contents.dateFormat);
    // The style formats must all come before those of the cells: recordOf adds styleFormatCount to
    // the style, so Dated, which is 2, finds its format at 17.
    for (uint16_t number = 0; number < styleFormatCount; ++number)
        book << format(0, 0, false);
    for (const Style style : {Plain, Heading, Dated})
        book << format(style == Heading ? boldFont : 0, style == Dated ? dateFormatNumber : 0, true);
    constexpr uint16_t builtInStyle = 0x8000;
    constexpr uint8_t normal = 0, noOutlineLevel = 0xFF;
    book << Record(NamedStyle).word(builtInStyle).byte(normal).byte(noOutlineLevel);
}

// The length of the result does not depend on `sheetOffset`, which takes four bytes whatever its
// value. That lets excel5File measure the records with an offset of 0 first.
std::string bookRecords(const Contents& contents, uint32_t sheetOffset) {
    std::string book;
    book << beginningOf(BookStream) << Record(CodePage).word(1252) << bookWindow();
    writeStyles(book, contents);
    return book << Record(SheetEntry).doubleWord(sheetOffset).zeros(2).shortText("Sheet1") << Record(End);
}

Record recordOf(const StoredCell& cell) {
    const auto begin = [&](Kind kind) {
        return Record(kind).word(cell.row).word(cell.column).word(styleFormatCount + cell.style);
    };
    // A label's length takes two bytes here, where shortText would write one.
    if (const auto* text = std::get_if<std::string>(&cell.value))
        return begin(Label).word(text->size()).bytes(*text);
    if (const auto* number = std::get_if<double>(&cell.value))
        return begin(Number).number(*number);
    return begin(Boolean).byte(std::get<bool>(cell.value)).zeros(1);
}

std::string sheetRecords(const Contents& contents) {
    const std::vector<uint16_t>& widths = contents.columnWidths;
    std::string sheet;
    sheet << beginningOf(SheetStream);
    // One record for each column, first and last being the same. Format 15, the plain one for
    // cells, applies where the column has no cell.
    for (size_t column = 0; column < widths.size(); ++column)
        sheet << Record(ColumnInfo)
                     .word(column)
                     .word(column)
                     .word(widths[column])
                     .word(styleFormatCount)
                     .zeros(4);
    // Both upper bounds are one past the last row and column.
    sheet << Record(Dimensions).word(0).word(contents.rowCount).word(0).word(widths.size()).zeros(2);
    for (const StoredCell& cell : contents.cells)
        sheet << recordOf(cell);
    constexpr uint16_t selectedWithGridAndHeadings = 0x06B6;
    return sheet << Record(SheetWindow).word(selectedWithGridAndHeadings).zeros(8) << Record(End);
}

} // namespace

std::string excel5File(const Contents& contents) {
    // The sheet follows the book's records, which say where it begins.
    const uint32_t sheetOffset = bookRecords(contents, 0).size();
    // The offset counts from the start of the stream, not of the compound file around it.
    return compoundFile("Book", bookRecords(contents, sheetOffset) + sheetRecords(contents));
}

} // namespace korlith::sheet
