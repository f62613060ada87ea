#pragma once

#include "platform/os/file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korlith {

namespace os {
class FileSystem;
}

/// A CSV text value: between double quotes, a double quote inside it doubled. A line break inside it
/// becomes one blank, and any other control character a blank, so that the value stays on its line;
/// nothing else is changed or trimmed.
std::string q(std::string_view text);

struct CsvRow {
    /// Without their quotes, and untrimmed.
    std::vector<std::string> values;

    /// Columns count from 0; one that the line lacks is empty.
    std::string operator[](size_t column) const { return column < values.size() ? values[column] : ""; }
};

/// The record of one line, without its line end; nothing when the line cannot be a whole record: a quoted
/// value in it is never closed, or a bare value holds a double quote (the halves of a record broken by a
/// line end). It undoes q(), and also reads the lines of older files, in which a double quote inside a
/// quoted value is not doubled. Every reader of CSV files judges its lines by it.
std::optional<CsvRow> readRecord(std::string_view line);

/// A message that names the lines of the file at `path` that were left out because they cannot be whole
/// records (the first ten of them, and how many more); empty when there are none.
std::string brokenLinesMessage(std::string_view path, const std::vector<size_t>& lines);

/// A CSV file read one record at a time through a buffer of a fixed size, so that a file of any size is
/// read in bounded memory; a closing Ctrl-Z is ignored. A line that cannot be a whole record (readRecord())
/// is passed over and noted, and so is one too long for any record and, in a file whose records have a
/// width of their own, a line of fewer values than that.
class CsvFile {
public:
    /// Errors name the file. `recordWidth` is the number of values in each record of the file's format;
    /// a line of more is read, with all its values. 0 for a file whose records may have any width.
    CsvFile(const os::FileSystem& files, std::string_view path, size_t recordWidth = 0);

    /// The next record, passing over blank and broken lines; false at the end of the file.
    bool next(CsvRow& row);
    /// The line of the record last read, counting from 1.
    size_t lineNumber() const { return line_; }
    /// How much of the file has been read, in per cent.
    int percentRead() const;
    /// The lines passed over so far because they cannot be whole records.
    const std::vector<size_t>& brokenLines() const { return broken_; }
    /// A message that names the file and those lines; empty when there are none.
    std::string brokenLinesMessage() const;

private:
    /// The next line without its line end, or false at the end of the file. A line longer than the
    /// buffer is read to its end but answered empty and noted as broken.
    bool nextLine(std::string_view& line);
    /// Reads more of the file behind what is left in the buffer; false when there is no more.
    bool fill();

    std::string path_;
    /// The number of values that every record has at least.
    size_t width_ = 0;
    os::File file_;
    uint64_t size_ = 0;
    uint64_t offset_ = 0;
    std::string buffer_;
    size_t start_ = 0;
    size_t line_ = 0;
    std::vector<size_t> broken_;
};

} // namespace korlith
