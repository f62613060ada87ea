#pragma once

#include "platform/os/file.h"
#include "platform/table/cursor.h"

#include <array>

namespace korlith::table::storage {

/// What the last writer left unfinished.
enum class Mark : char {
    None = 0,
    /// Rows and index pages are being written.
    Writing = 'W',
    /// The same, and the rows' former bytes lie at the end of the table file.
    Overwriting = 'O',
    /// All is readable, but what a key function answers may have changed since the keys were filed.
    Rekeying = 'K',
    /// This file has replaced the table, but its memo and index files may still bear their draft names.
    Replacing = 'R',
};

/// The first 32 bytes of a table file. They differ after every write, so one read of them tells whether a
/// cache is still good.
class TableHeader {
public:
    static constexpr size_t size = 32;
    enum Flag { hasIndex = 1, hasMemos = 2, isContainer = 4 };

    TableHeader() = default;
    TableHeader(size_t firstRowOffset, size_t rowSize);
    static TableHeader readFrom(const os::File& file);
    /// The header in these bytes of the file at `path`.
    static TableHeader of(std::span<const char, size> bytes, const std::string& path);

    size_t firstRowOffset() const;
    size_t rowSize() const;
    /// Without the rows of an unfinished write.
    RowNumber rowCount() const;
    uint32_t changeCount() const;
    Mark mark() const;
    bool has(Flag flag) const;
    std::string_view bytes() const { return {bytes_.data(), size}; }
    bool operator==(const TableHeader&) const = default;

    void set(Flag flag, bool value);
    void setContents(RowNumber rowCount, Date changed);
    /// Sets the mark, here and in the file. One that announces a write raises the change count.
    void writeMark(os::File& file, Mark mark);
    /// Writes the whole header. The mark is the last byte that matters, so a torn write leaves the old one.
    void write(os::File& file, Mark mark);

private:
    bool isKnownVersion() const;

    std::array<char, size> bytes_{};
};

} // namespace korlith::table::storage
