#include "platform/table/storage/table_header.h"

#include "platform/table/storage/bytes.h"

namespace korlith::table::storage {
namespace {

constexpr char writtenVersion = 0x30, plainVersion = 0x03, windows1252 = 3;
constexpr size_t dateAt = 1, rowCountAt = 4, firstRowAt = 8, rowSizeAt = 10, flagsAt = 28, codePageAt = 29;
// These three lie in the bytes that the format reserves for sharing.
constexpr size_t changeCountAt = 16, safeRowCountAt = 20, markAt = 27;

} // namespace

TableHeader::TableHeader(size_t firstRowOffset, size_t rowSize) {
    bytes_[0] = writtenVersion;
    putLittle<uint16_t>(&bytes_[firstRowAt], firstRowOffset);
    putLittle<uint16_t>(&bytes_[rowSizeAt], rowSize);
    bytes_[codePageAt] = windows1252;
}

TableHeader TableHeader::readFrom(const os::File& file) {
    std::array<char, size> bytes{};
    if (file.read(0, bytes) != size)
        throw Error(file.path() + " is not a table.");
    return of(bytes, file.path());
}

TableHeader TableHeader::of(std::span<const char, size> bytes, const std::string& path) {
    TableHeader header;
    std::ranges::copy(bytes, header.bytes_.begin());
    if (!header.isKnownVersion())
        throw Error(path + " is not a table.");
    return header;
}

bool TableHeader::isKnownVersion() const {
    return bytes_[0] == writtenVersion || bytes_[0] == plainVersion;
}

size_t TableHeader::firstRowOffset() const {
    return getLittle<uint16_t>(&bytes_[firstRowAt]);
}

size_t TableHeader::rowSize() const {
    return getLittle<uint16_t>(&bytes_[rowSizeAt]);
}

RowNumber TableHeader::rowCount() const {
    const bool unfinished = mark() == Mark::Writing || mark() == Mark::Overwriting;
    return getLittle<uint32_t>(&bytes_[unfinished ? safeRowCountAt : rowCountAt]);
}

uint32_t TableHeader::changeCount() const {
    return getLittle<uint32_t>(&bytes_[changeCountAt]);
}

Mark TableHeader::mark() const {
    switch (const auto mark = static_cast<Mark>(bytes_[markAt])) {
    case Mark::Writing:
    case Mark::Overwriting:
        // A write keeps both counts alike until it is final. Where they differ, the bytes are another
        // program's, whose rows are not to be dropped.
        return getLittle<uint32_t>(&bytes_[safeRowCountAt]) == getLittle<uint32_t>(&bytes_[rowCountAt])
                   ? mark
                   : Mark::None;
    case Mark::Rekeying:
    case Mark::Replacing: return mark;
    default: return Mark::None;
    }
}

bool TableHeader::has(Flag flag) const {
    return bytes_[flagsAt] & flag;
}

void TableHeader::set(Flag flag, bool value) {
    bytes_[flagsAt] = static_cast<char>(value ? bytes_[flagsAt] | flag : bytes_[flagsAt] & ~flag);
}

void TableHeader::setContents(RowNumber rowCount, Date changed) {
    putLittle<uint32_t>(&bytes_[rowCountAt], rowCount);
    bytes_[dateAt] = static_cast<char>(changed.year() % 100);
    bytes_[dateAt + 1] = static_cast<char>(changed.month());
    bytes_[dateAt + 2] = static_cast<char>(changed.day());
}

void TableHeader::writeMark(os::File& file, Mark mark) {
    putLittle<uint32_t>(&bytes_[safeRowCountAt], rowCount());
    if (mark == Mark::Writing || mark == Mark::Overwriting)
        putLittle<uint32_t>(&bytes_[changeCountAt], changeCount() + 1);
    bytes_[markAt] = static_cast<char>(mark);
    file.write(changeCountAt, bytes().substr(changeCountAt, markAt + 1 - changeCountAt));
}

void TableHeader::write(os::File& file, Mark mark) {
    bytes_[markAt] = static_cast<char>(mark);
    file.write(0, bytes());
}

} // namespace korlith::table::storage
