#pragma once

#include "platform/base/date.h"
#include "platform/os/file_system.h"
#include "platform/table/row.h"

#include <string>
#include <vector>

namespace korlith::sheet {

enum class Format {
    /// The older single-sheet format, BIFF2.
    Excel2,
    /// A workbook of one sheet, BIFF5 in a compound file.
    Excel5,
};

/// A text is a text cell whatever it looks like, and loses its trailing blanks. A blank text and the empty
/// date leave the cell empty.
using Cell = table::Value;

struct Worksheet {
    std::vector<std::string> headings;
    std::vector<std::vector<Cell>> rows;
    /// How the dates are shown.
    DateOrder dateOrder = DateOrder::DayMonthYear;
};

/// How many rows fit below the headings, in either format.
inline constexpr size_t mostRows = 16383;

/// Replaces the file with the whole sheet, or leaves it as it was. A Refusal when the format cannot hold it.
void writeWorksheet(const os::FileSystem& files, const std::string& path, Format format,
                    const Worksheet& sheet);

} // namespace korlith::sheet
