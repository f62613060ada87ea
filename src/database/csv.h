#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korlith {

/// A CSV text value: between double quotes, a double quote inside it doubled, and nothing trimmed.
std::string q(std::string_view text);

struct CsvRow {
    /// Without their quotes, and untrimmed.
    std::vector<std::string> values;

    /// Columns count from 0; one that the line lacks is empty.
    std::string operator[](size_t column) const { return column < values.size() ? values[column] : ""; }
};

/// A row for each line that is not blank; a closing Ctrl-Z is ignored. It undoes q(), and also reads
/// the lines of older files, in which a double quote inside a value is not doubled. It never fails.
std::vector<CsvRow> readCsv(std::string_view bytes);

} // namespace korlith
