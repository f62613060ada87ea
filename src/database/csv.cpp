#include "database/csv.h"

#include "platform/base/text.h"

#include <algorithm>
#include <optional>

namespace korlith {

namespace {

constexpr char quote = '"';
constexpr char endOfFile = 26;
constexpr size_t nowhere = std::string_view::npos;

enum class Quoting { Doubled, Undoubled };

/// Where a value that starts with a quote ends when its inner quotes are doubled; nowhere when they are not.
size_t closingQuoteOfDoubled(std::string_view rest) {
    size_t at = rest.find(quote, 1);
    while (at != nowhere && rest.substr(at).starts_with("\"\""))
        at = rest.find(quote, at + 2);
    const bool endsValue = at != nowhere && (at + 1 == rest.size() || rest[at + 1] == ',');
    return endsValue ? at : nowhere;
}

/// Whether what follows a quote is the end of the line, or a comma and the start of a sound value.
bool mayFollowValue(std::string_view text) {
    if (isBlank(text) || text.starts_with(",\""))
        return true;
    return text.starts_with(',') && text.substr(0, text.find(',', 1)).find(quote) == nowhere;
}

/// The same when inner quotes stand as they are. A value that is never closed runs to the end of the line.
size_t closingQuoteOfUndoubled(std::string_view rest) {
    size_t at = rest.find(quote, 1);
    while (at != nowhere && !mayFollowValue(rest.substr(at + 1)))
        at = rest.find(quote, at + 1);
    return std::min(at, rest.size());
}

/// Nothing when the line is not quoted in that way.
std::optional<CsvRow> readLine(std::string_view rest, Quoting quoting) {
    CsvRow row;
    while (true) {
        size_t comma = rest.find(',');
        if (rest.starts_with(quote)) {
            const bool doubled = quoting == Quoting::Doubled;
            const size_t closing = doubled ? closingQuoteOfDoubled(rest) : closingQuoteOfUndoubled(rest);
            if (closing == nowhere)
                return std::nullopt;
            const std::string_view value = rest.substr(1, closing - 1);
            row.values.push_back(doubled ? replaceAll(value, "\"\"", "\"") : std::string(value));
            comma = rest.find(',', closing);
        } else {
            row.values.emplace_back(rest.substr(0, comma));
        }
        if (comma == nowhere)
            return row;
        rest.remove_prefix(comma + 1);
    }
}

} // namespace

std::string q(std::string_view text) {
    return quote + replaceAll(text, "\"", "\"\"") + quote;
}

std::vector<CsvRow> readCsv(std::string_view bytes) {
    while (bytes.ends_with(endOfFile))
        bytes.remove_suffix(1);
    std::vector<CsvRow> rows;
    for (const std::string& line : splitLines(bytes)) {
        if (isBlank(line))
            continue;
        const std::optional<CsvRow> row = readLine(line, Quoting::Doubled);
        rows.push_back(row ? *row : readLine(line, Quoting::Undoubled).value());
    }
    return rows;
}

} // namespace korlith
