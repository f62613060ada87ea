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
    putBig32(&header[0], headerSize / usualBlockSize);
    putBig32(&header[4], usualBlockSize);
    file.write(0, header);
}

MemoFile::MemoFile(BlockCache& cache, os::File file)
    : file_(cache, std::move(file)), blockSize_(getBig32(file_.view(4, 4)) & 0xFFFF) {
    if (blockSize_ == 0 || file_.size() < headerSize)
        file_.damaged("it is not a memo file");
}

std::string MemoFile::read(std::string_view row, const Structure::Column& column) {
    const auto block = getLittle<uint32_t>(&row[column.offset]);
    if (block == 0 || block == fourBlanks)
        return {};
    const uint64_t start = block * blockSize_;
    char header[valueHeaderSize];
    file_.read(start, header);
    const uint32_t size = getBig32(&header[4]);
    if (start < headerSize || start + valueHeaderSize + size > file_.size())
        file_.damaged("a memo lies outside it");
    std::string value(size, '\0');
    file_.read(start + valueHeaderSize, value);
    return value;
}

void MemoFile::write(std::string& row, const Structure::Column& column, std::string_view value) {
    if (value.empty()) {
        putLittle<uint32_t>(&row[column.offset], 0);
        return;
    }
    // The file's size is trusted before its header's next free block, which a failed write can leave wrong.
    const auto blocksFor = [&](uint64_t size) { return (size + blockSize_ - 1) / blockSize_; };
    const uint64_t block = blocksFor(file_.size());
    std::string stored(blocksFor(valueHeaderSize + value.size()) * blockSize_, '\0');
    putBig32(&stored[0], column.field.type() == FieldType::Picture ? pictureKind : textKind);
    putBig32(&stored[4], static_cast<uint32_t>(value.size()));
    value.copy(&stored[valueHeaderSize], value.size());
    file_.write(block * blockSize_, stored);
    const auto nextFree = static_cast<uint32_t>(blocksFor(file_.size()));
    putBig32(file_.change(0, 4), nextFree);
    putLittle<uint32_t>(&row[column.offset], block);
}

void MemoFile::writeAll(std::string& row, const Record& values) {
    for (const Structure::Column& column : values.structure().memoColumns())
        write(row, column, values[MemoField(column.field.name())]);
}

} // namespace korlith::table::storage
