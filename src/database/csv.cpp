/*
 * Writes single CSV values and reads CSV files back one record at a time. CsvFile::next() takes
 * lines from nextLine(), which calls fill() for more bytes whenever the buffer holds no whole
 * line, and hands each line to readRecord(). A line is only a view into the buffer, good until the
 * next call of nextLine(), so the values are copied out of it. Both nextLine() and next() note
 * broken lines, in rising order.
 */
#include "database/csv.h"

#include "platform/base/text.h"
#include "platform/os/file_system.h"

#include <algorithm>
#include <optional>
#include <span>

namespace korlith {

namespace {

constexpr char quote = '"';
constexpr char endOfFile = 26;
constexpr size_t nowhere = std::string_view::npos;
/// Far longer than any record of a file that Korlith reads, a quote doubled in every value included.
constexpr size_t bufferSize = 1 << 16;

enum class Quoting { Doubled, Undoubled };

/// Where a value that starts with a quote ends when its inner quotes are doubled; nowhere when they are not.
size_t closingQuoteOfDoubled(std::string_view rest) {
    // The search starts behind the opening quote and steps over quotes in pairs. In "a""b",c it
    // passes the pair at 2 and 3 and stops at 5, where a comma follows. A single quote before
    // anything else makes the value unsound.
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
    // A bare value up to the next comma must hold no quote, or the comma belongs to the text. In
    // "a", 3" b" the quote after the a is therefore not the closing one, and the value is a", 3"
    // b.
    return text.starts_with(',') && text.substr(0, text.find(',', 1)).find(quote) == nowhere;
}

/// The same when inner quotes stand as they are; nowhere for a value that is never closed.
size_t closingQuoteOfUndoubled(std::string_view rest) {
    size_t at = rest.find(quote, 1);
    while (at != nowhere && !mayFollowValue(rest.substr(at + 1)))
        at = rest.find(quote, at + 1);
    return at;
}

/// Nothing when the line is not whole values quoted in that way.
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
            // Searched from the closing quote on, since a comma inside the quotes separates
            // nothing.
            comma = rest.find(',', closing);
        } else {
            const std::string_view value = rest.substr(0, comma);
            if (value.find(quote) != nowhere)
                return std::nullopt;
            row.values.emplace_back(value);
        }
        if (comma == nowhere)
            return row;
        // A comma at the end of the line leaves an empty rest, which the next round adds as one
        // more empty value: "a," has two.
        rest.remove_prefix(comma + 1);
    }
}

} // namespace

std::string q(std::string_view text) {
    // 5" pipe becomes "5"" pipe".
    return quote + replaceAll(oneLine(text), "\"", "\"\"") + quote;
}

std::optional<CsvRow> readRecord(std::string_view line) {
    // Doubled quotes have to be tried first: the other way also accepts such a line, but would
    // keep both quotes of each pair.
    std::optional<CsvRow> read = readLine(line, Quoting::Doubled);
    return read ? read : readLine(line, Quoting::Undoubled);
}

std::string brokenLinesMessage(std::string_view path, const std::vector<size_t>& lines) {
    if (lines.empty())
        return {};
    constexpr size_t named = 10;
    std::string numbers;
    for (size_t i = 0; i < std::min(lines.size(), named); ++i) {
        // True only when all lines are named, as in "4, 9 and 12". Of twelve lines, ten are joined
        // by commas and "and 2 more" follows.
        const bool last = i + 1 == lines.size();
        numbers += (i == 0 ? "" : last ? " and " : ", ") + std::to_string(lines[i]);
    }
    if (lines.size() > named)
        numbers += " and " + std::to_string(lines.size() - named) + " more";
    const bool one = lines.size() == 1;
    return std::string(one ? "Line " : "Lines ") + numbers + " of " + std::string(path) +
           (one ? " is not a whole record, and nothing of it has been read."
                : " are not whole records, and nothing of them has been read.");
}

CsvFile::CsvFile(const os::FileSystem& files, std::string_view path, size_t recordWidth)
    : path_(path), width_(recordWidth), file_(files.open(path, os::Access::Read)), size_(file_.size()) {
    buffer_.reserve(bufferSize);
}

bool CsvFile::next(CsvRow& row) {
    std::string_view line;
    while (nextLine(line)) {
        // A last line of nothing but Ctrl-Z becomes blank here and is skipped instead of being
        // noted as broken.
        while (line.ends_with(endOfFile))
            line.remove_suffix(1);
        // A line that was too long arrives empty and leaves here, so it is not noted a second
        // time.
        if (isBlank(line))
            continue;
        std::optional<CsvRow> read = readRecord(line);
        if (read && read->values.size() >= width_) {
            row = std::move(*read);
            return true;
        }
        broken_.push_back(line_);
    }
    return false;
}

int CsvFile::percentRead() const {
    if (size_ == 0)
        return 100;
    // Bytes that wait in the buffer do not count as read. With 65536 bytes fetched, a full buffer
    // and start_ at 16384, 16384 have been read. The cap holds even if the file has grown since
    // its size was taken.
    const uint64_t read = offset_ - (buffer_.size() - start_);
    return static_cast<int>(std::min<uint64_t>(read * 100 / size_, 100));
}

std::string CsvFile::brokenLinesMessage() const {
    return korlith::brokenLinesMessage(path_, broken_);
}

bool CsvFile::nextLine(std::string_view& line) {
    bool tooLong = false;
    bool atEnd = false;
    while (true) {
        const size_t end = buffer_.find_first_of(CRLF, start_);
        // A CR that ends what has been read may be the first half of a CR LF.
        const bool mayBeHalf = end != nowhere && end + 1 == buffer_.size() && buffer_[end] == '\r' && !atEnd;
        if (end != nowhere && !mayBeHalf) {
            line = std::string_view(buffer_).substr(start_, end - start_);
            // A lone CR or LF ends a line too, and is one character to skip instead of two.
            start_ = end + (buffer_.compare(end, 2, CRLF) == 0 ? 2 : 1);
        } else if (atEnd && (start_ < buffer_.size() || tooLong)) {
            // The last line may lack a line end. One that was too long counts even when nothing of
            // it is left in the buffer, so that it is still noted.
            line = std::string_view(buffer_).substr(start_);
            start_ = buffer_.size();
        } else if (atEnd) {
            return false;
        } else {
            // One unfinished line fills the whole buffer. It is dropped to make room, because
            // fill() could otherwise read nothing and would report the end of the file. The flag
            // stays set until the line's end turns up.
            if (start_ == 0 && buffer_.size() == bufferSize) {
                tooLong = true;
                buffer_.clear();
            }
            atEnd = !fill();
            continue;
        }
        // Blank and broken lines count as well, so the numbers are those of the lines in the file.
        ++line_;
        if (tooLong) {
            broken_.push_back(line_);
            line = {};
        }
        return true;
    }
}

bool CsvFile::fill() {
    // Moves the unread rest to the front, which ends the life of any line handed out before.
    buffer_.erase(0, start_);
    start_ = 0;
    const size_t kept = buffer_.size();
    buffer_.resize(bufferSize);
    const size_t read = file_.read(offset_, std::span<char>(buffer_.data() + kept, bufferSize - kept));
    buffer_.resize(kept + read);
    offset_ += read;
    return read > 0;
}

} // namespace korlith
