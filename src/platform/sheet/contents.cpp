/*
 * Turns a worksheet of typed values into placed, styled cells and column widths that both file
 * writers can use, or refuses it with a message. One RowWriter per row claims the next row number,
 * then passes each value to the overload for its type, which decides whether a cell is stored and
 * in what style. The headings go first and so take row 0. Widths are shared by all rows and only
 * grow.
 */
#include "platform/sheet/contents.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <algorithm>

namespace korlith::sheet {
namespace {

constexpr size_t mostColumns = 256;
constexpr size_t longestText = 255;
constexpr size_t widestColumn = 100;
constexpr size_t numberWidth = 10;

void refuseBeyond(size_t limit, size_t count, const std::string& what) {
    if (count > limit) {
        throw Refusal("A spreadsheet holds at most " + std::to_string(limit) + " " + what +
                          ", and this export needs " + std::to_string(count) + "." + CRLF +
                          "Nothing was exported.",
                      "Problem");
    }
}

/// Capitals, which most stored texts are, run about a quarter wider than the unit.
uint16_t widthFor(const StoredCell& cell) {
    const std::string* text = std::get_if<std::string>(&cell.value);
    const size_t characters = text ? text->size() * 5 / 4 : numberWidth;
    // A text of 20 characters gets 20 * 5 / 4 + 2 = 27 characters, or 6912 units. The cap of 100
    // characters keeps the product at 25600 or less, which fits in 16 bits.
    return std::min(characters + 2, widestColumn) * 256;
}

/// Adds cells from left to right.
class RowWriter {
public:
    // Construction alone takes the next row, so a row without values still keeps its place.
    RowWriter(Contents& contents, DateOrder dateOrder, Style textStyle)
        : contents_(contents), dateOrder_(dateOrder), textStyle_(textStyle), row_(contents.rowCount++) {}

    void add(const Cell& cell) {
        refuseBeyond(mostColumns, column_ + 1, "columns");
        // The first row to reach a column adds its width, so rows may differ in length. The column
        // counts even if its cell stays empty, and the value after it keeps its own place.
        if (column_ == contents_.columnWidths.size())
            contents_.columnWidths.push_back(0);
        std::visit([this](const auto& value) { put(value); }, cell);
        ++column_;
    }

private:
    void put(const std::string& padded) {
        const std::string text = trimRight(padded);
        refuseBeyond(longestText, text.size(), "characters in a cell");
        if (!text.empty())
            store({row_, column_, textStyle_, text});
    }

    void put(int64_t number) { store({row_, column_, Plain, static_cast<double>(number)}); }
    void put(bool flag) { store({row_, column_, Plain, flag}); }

    // Spreadsheets take 1900 for a leap year, so they agree on the count of days only from that March on.
    void put(Date date) {
        // 1 March 1900 becomes 61, counted from 30 December 1899. An earlier date is stored as
        // text in the sheet's date order.
        if (date >= Date(1900, 3, 1))
            store({row_, column_, Dated, static_cast<double>(date - Date(1899, 12, 30))});
        else if (!date.empty())
            put(date.text(dateOrder_));
    }

    void store(StoredCell cell) {
        uint16_t& width = contents_.columnWidths[column_];
        width = std::max(width, widthFor(cell));
        contents_.cells.push_back(std::move(cell));
    }

    Contents& contents_;
    DateOrder dateOrder_;
    Style textStyle_;
    uint16_t row_;
    uint16_t column_ = 0;
};

} // namespace

Contents contentsOf(const Worksheet& sheet) {
    refuseBeyond(mostRows, sheet.rows.size(), "rows");
    Contents contents{.dateFormat = sheet.dateOrder == DateOrder::DayMonthYear ? "dd/mm/yyyy" : "mm/dd/yyyy"};
    RowWriter headings(contents, sheet.dateOrder, Heading);
    for (const std::string& heading : sheet.headings)
        headings.add(heading);
    for (const std::vector<Cell>& row : sheet.rows) {
        RowWriter writer(contents, sheet.dateOrder, Plain);
        for (const Cell& cell : row)
            writer.add(cell);
    }
    return contents;
}

} // namespace korlith::sheet
