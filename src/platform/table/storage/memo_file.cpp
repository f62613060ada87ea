/*
 * Keeps memo values in blocks of one size behind a 512-byte header, each value after its kind and
 * length, while the row's column holds only the number of its first block. Writing adds blocks at
 * the end of the file and then changes the row; reading follows the number back. Both first need
 * the block size, which is learnt once through opened(), so that an expected file is looked for
 * before any value.
 */
#include "platform/table/storage/memo_file.h"

#include "platform/table/storage/bytes.h"

namespace korlith::table::storage {
namespace {

constexpr uint32_t headerSize = 512, usualBlockSize = 64, valueHeaderSize = 8;
constexpr uint32_t pictureKind = 0, textKind = 1;
/// Some programs leave an empty memo field blank.
constexpr uint32_t fourBlanks = 0x20202020;

} // namespace

void MemoFile::format(os::File& file) {
    std::string header(headerSize, '\0');
    // The first free block, 512 / 64 = 8, comes right after the header.
    putBig32(&header[0], headerSize / usualBlockSize);
    putBig32(&header[4], usualBlockSize);
    file.write(0, header);
}

MemoFile::MemoFile(BlockCache& cache, os::File file, std::function<os::File()> reopen)
    : cache_(cache), file_(std::in_place, cache, std::move(file)), reopen_(std::move(reopen)) {}

CachedFile& MemoFile::opened() {
    if (named_) {
        // Its size is wanted anyway, and learnt with its identity. Until the file named is open, it is
        // looked for again at each value wanted.
        file_->size();
        // reopen_() runs before the old file is let go, so if it throws, file_ and named_ stay as
        // they were.
        if (file_->identity() != *named_)
            file_.emplace(cache_, reopen_());
        named_.reset();
    }
    return *file_;
}

uint64_t MemoFile::blockSize() {
    if (blockSize_ == 0) {
        const uint64_t size = getBig32(opened().view(4, 4)) & 0xFFFF;
        if (size == 0 || file_->size() < headerSize)
            file_->damaged("it is not a memo file");
        blockSize_ = size;
    }
    return blockSize_;
}

std::string MemoFile::read(std::string_view row, const Structure::Column& column) {
    const auto block = getLittle<uint32_t>(&row[column.offset]);
    if (block == 0 || block == fourBlanks)
        return {};
    const uint64_t start = block * blockSize();
    char header[valueHeaderSize];
    file_->read(start, header);
    const uint32_t size = getBig32(&header[4]);
    // Checked before memory is taken for the value, so a damaged length cannot ask for gigabytes.
    // With blocks of 64 bytes, numbers 1 to 7 point into the header and are refused.
    if (start < headerSize || start + valueHeaderSize + size > file_->size())
        file_->damaged("a memo lies outside it");
    std::string value(size, '\0');
    file_->read(start + valueHeaderSize, value);
    return value;
}

void MemoFile::write(std::string& row, const Structure::Column& column, std::string_view value) {
    if (value.empty()) {
        putLittle<uint32_t>(&row[column.offset], 0);
        return;
    }
    // The file's size is trusted before its header's next free block, which a failed write can leave wrong.
    const uint64_t blockSize = this->blockSize();
    const auto blocksFor = [&](uint64_t size) { return (size + blockSize - 1) / blockSize; };
    // With blocks of 64, a file of 700 bytes gives block 11, at byte 704. A value of 100 bytes
    // then needs 108 with its header, so two blocks.
    const uint64_t block = blocksFor(file_->size());
    std::string stored(blocksFor(valueHeaderSize + value.size()) * blockSize, '\0');
    putBig32(&stored[0], column.field.type() == FieldType::Picture ? pictureKind : textKind);
    putBig32(&stored[4], static_cast<uint32_t>(value.size()));
    value.copy(&stored[valueHeaderSize], value.size());
    file_->write(block * blockSize, stored);
    const auto nextFree = static_cast<uint32_t>(blocksFor(file_->size()));
    putBig32(file_->change(0, 4), nextFree);
    // Comes last, so that a write that throws leaves the row its old reference.
    putLittle<uint32_t>(&row[column.offset], block);
}

void MemoFile::writeAll(std::string& row, const Record& values) {
    for (const Structure::Column& column : values.structure().memoColumns())
        write(row, column, values[MemoField(column.field.name())]);
}

} // namespace korlith::table::storage
