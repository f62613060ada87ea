#include "platform/table/storage/row_file.h"

#include "platform/base/text.h"
#include "platform/os/clock.h"
#include "platform/table/storage/bytes.h"

#include <algorithm>

namespace korlith::table::storage {
namespace {

constexpr size_t descriptionSize = 32, nameSize = 11, typeAt = 11, offsetAt = 12, widthAt = 16,
                 decimalsAt = 17;
constexpr size_t containerNameSize = 263;
constexpr char endOfFields = 0x0D;
constexpr std::string_view endOfTable = "\x1A";
/// The most that one read of a scan takes.
constexpr size_t longestScanRead = 4 << 20;

std::string describe(const Structure::Column& column) {
    std::string description = padRight(column.field.name(), descriptionSize, '\0');
    description[typeAt] = static_cast<char>(column.field.type());
    putLittle<uint32_t>(&description[offsetAt], column.offset);
    description[widthAt] = static_cast<char>(column.field.width());
    description[decimalsAt] = static_cast<char>(column.field.decimals());
    return description;
}

Field fieldOf(std::string_view description) {
    return {upper(trim(beforeZero(description.substr(0, nameSize)))),
            static_cast<FieldType>(description[typeAt]), static_cast<int>(getByte(&description[widthAt])),
            static_cast<int>(getByte(&description[decimalsAt]))};
}

void appendNumber(std::string& bytes, uint64_t number) {
    bytes.resize(bytes.size() + 4);
    putLittle<uint32_t>(&bytes[bytes.size() - 4], number);
}

} // namespace

void RowFile::format(os::File& file, const Structure& structure, std::string_view container) {
    std::string fields;
    for (const Field& field : structure.fields())
        fields += describe(structure.column(field));
    fields += endOfFields + padRight(container, containerNameSize, '\0');
    TableHeader header(TableHeader::size + fields.size(), structure.blankBytes().size());
    header.set(TableHeader::hasMemos, !structure.memoColumns().empty());
    file.write(0, std::string(header.bytes()).append(fields).append(endOfTable));
}

RowFile::RowFile(BlockCache& cache, os::File file, std::optional<uint64_t> size)
    : file_(cache, std::move(file), size), header_(readHeader()), structure_(readFields()),
      rowSize_(structure_.blankBytes().size()) {
    // A size learnt before the header was read may not yet take in all the rows it counts, and neither do
    // the blocks read so far.
    if (endOfRows(header_.rowCount()) > file_.size())
        file_.forget();
    check(header_);
    count_ = header_.rowCount();
    // Rows a few blocks apart go out in one write with the rows between them as they stand, under the
    // writer's lock: a write cut short leaves those as they were, and the recovery puts back the changed
    // ones.
    file_.bridgeChanges();
}

TableHeader RowFile::readHeader() {
    if (file_.size() < TableHeader::size)
        throw Error(file_.path() + " is not a table.");
    std::array<char, TableHeader::size> bytes{};
    file_.read(0, bytes);
    return TableHeader::of(bytes, file_.path());
}

Structure RowFile::readFields() {
    std::string bytes(header_.firstRowOffset(), '\0');
    file_.read(0, bytes);
    std::string_view rest = std::string_view(bytes).substr(std::min(bytes.size(), TableHeader::size));
    std::vector<Field> fields;
    for (; rest.size() > descriptionSize && rest.front() != endOfFields; rest.remove_prefix(descriptionSize))
        fields.push_back(fieldOf(rest));
    if (!rest.starts_with(endOfFields))
        file_.damaged("its list of fields has no end");
    container_ = beforeZero(rest.substr(1));
    return Structure(std::move(fields), file_.path());
}

void RowFile::adopt(const TableHeader& header) {
    file_.forget();
    overwritten_.clear();
    kept_.clear();
    // What was read ahead went with the cache.
    readingAhead_.clear();
    nextAhead_ = 0;
    check(header);
    header_ = header;
    count_ = header.rowCount();
}

void RowFile::check(const TableHeader& header) {
    if (header.rowSize() != rowSize_ || header.firstRowOffset() != header_.firstRowOffset())
        file_.damaged("its rows do not match its fields");
    if (endOfRows(header.rowCount()) > file_.size())
        file_.damaged("some of its rows are missing");
}

void RowFile::read(RowNumber number, std::span<char> bytes) {
    if (!readingAhead_.empty())
        readOnThroughAhead(number);
    file_.read(endOfRows(number - 1), bytes);
}

// A reader that walks through the rows it read ahead, in the order it gave them, can find the cache has let
// go of those it has yet to reach, as when a change has crowded it and written its changes meanwhile: they
// are read again together, rather than each on its own when reached, as many as lie within half the cache,
// so that reading them does not push out the first of them again. Reading any other row ends the walk.
void RowFile::readOnThroughAhead(RowNumber number) {
    if (number == readingAhead_[nextAhead_]) {
        if (!isHeld(number)) {
            const uint64_t room = uint64_t{file_.cacheBlocks()} * Block::size / 2;
            const uint64_t from = endOfRows(number - 1);
            size_t end = nextAhead_ + 1;
            while (end < readingAhead_.size()) {
                const uint64_t at = endOfRows(readingAhead_[end] - 1);
                if ((at > from ? at - from : from - at) + rowSize_ > room)
                    break;
                ++end;
            }
            gather(std::span(readingAhead_).subspan(nextAhead_, end - nextAhead_));
        }
        if (++nextAhead_ < readingAhead_.size())
            return;
    } else if (nextAhead_ > 0 && number == readingAhead_[nextAhead_ - 1]) {
        return;
    }
    readingAhead_.clear();
    nextAhead_ = 0;
}

void RowFile::scan(RowNumber first, RowNumber last,
                   const std::function<void(RowNumber, std::string_view)>& visit) {
    std::string bytes(rowSize_, '\0');
    for (RowNumber row = std::max<RowNumber>(first, 1); row <= std::min(last, count_); ++row) {
        readOnFrom(row);
        read(row, bytes);
        visit(row, bytes);
    }
}

void RowFile::readOnFrom(RowNumber number) {
    if (!isHeld(number))
        file_.readAhead(endOfRows(number - 1), std::max(longestScanRead, rowSize_));
}

void RowFile::readAhead(std::span<const RowNumber> numbers) {
    gather(numbers);
    readingAhead_.assign(numbers.begin(), numbers.end());
    nextAhead_ = 0;
}

void RowFile::gather(std::span<const RowNumber> numbers) {
    std::vector<uint64_t> offsets;
    for (const RowNumber number : numbers) {
        if (number >= 1 && number <= count_) {
            offsets.push_back(endOfRows(number - 1));
            offsets.push_back(endOfRows(number) - 1);
        }
    }
    file_.gather(std::move(offsets));
}

bool RowFile::isHeld(RowNumber number) {
    return number < 1 || number > count_ ||
           (file_.holds(endOfRows(number - 1)) && file_.holds(endOfRows(number) - 1));
}

std::vector<RowNumber> RowFile::readAheadOneOfEach(std::span<const std::vector<RowNumber>> groups) {
    const auto blockOf = [&](RowNumber number) { return endOfRows(number - 1) / Block::size; };
    // The blocks of the rows that the cache lacks, and the group of each.
    std::vector<std::pair<uint64_t, size_t>> lacking;
    for (size_t group = 0; group < groups.size(); ++group) {
        for (const RowNumber number : groups[group]) {
            if (!isHeld(number))
                lacking.emplace_back(blockOf(number), group);
        }
    }
    std::ranges::sort(lacking);
    const auto liesNearAnother = [&](RowNumber number, size_t group) {
        const uint64_t block = blockOf(number);
        const uint64_t from = block - std::min<uint64_t>(block, CachedFile::widestGap);
        for (auto other = std::ranges::lower_bound(lacking, std::pair<uint64_t, size_t>(from, 0));
             other != lacking.end() && other->first <= block + CachedFile::widestGap; ++other) {
            if (other->second != group)
                return true;
        }
        return false;
    };
    std::vector<RowNumber> chosen, read;
    for (size_t group = 0; group < groups.size(); ++group) {
        const std::vector<RowNumber>& rows = groups[group];
        auto found = std::ranges::find_if(rows, [&](RowNumber number) { return isHeld(number); });
        if (found == rows.end() && groups.size() > 1)
            found =
                std::ranges::find_if(rows, [&](RowNumber number) { return liesNearAnother(number, group); });
        if (found == rows.end())
            found = rows.begin();
        chosen.push_back(found == rows.end() ? 0 : *found);
        if (found != rows.end() && !isHeld(*found))
            read.push_back(*found);
    }
    // Each is looked at once, in the round that chose it: no walk through them is remembered.
    gather(read);
    return chosen;
}

void RowFile::write(RowNumber number, std::string_view bytes) {
    if (number <= header_.rowCount())
        keepFormer(number);
    file_.write(endOfRows(number - 1), bytes);
    if (number > count_) {
        file_.write(endOfRows(number), endOfTable);
        count_ = number;
    }
}

// What is saved is a list of pieces, each its offset, its size and its bytes, and then the list's own size.
// The bytes come from the cache, where the rows were read before they were changed, rather than from the
// file again.
void RowFile::keepFormer(RowNumber number) {
    if (!kept_.insert(number).second)
        return;
    const uint64_t offset = endOfRows(number - 1);
    if (number == lastKept_ + 1 && !overwritten_.empty()) {
        // The row goes on the piece of the row before.
        char* size = &overwritten_[lastPieceAt_ + 4];
        putLittle<uint32_t>(size, getLittle<uint32_t>(size) + rowSize_);
    } else {
        lastPieceAt_ = overwritten_.size();
        appendNumber(overwritten_, offset);
        appendNumber(overwritten_, rowSize_);
    }
    lastKept_ = number;
    overwritten_.resize(overwritten_.size() + rowSize_);
    file_.read(offset, std::span(overwritten_).last(rowSize_));
}

bool RowFile::saveOverwritten() {
    if (overwritten_.empty())
        return false;
    appendNumber(overwritten_, overwritten_.size());
    // At the file's real end, where recovery looks for them: the end the cache knows can fall short of it
    // when a trim failed or another writer died while saving its own.
    const uint64_t at = std::max(file_.direct().size(), endOfRows(count_) + endOfTable.size());
    file_.direct().write(at, overwritten_);
    file_.endAt(at + overwritten_.size());
    overwritten_.clear();
    kept_.clear();
    return true;
}

RowNumber RowFile::firstInLastBlock() const {
    if (count_ == 0)
        return 1;
    const uint64_t blockStart = endOfRows(count_ - 1) / Block::size * Block::size;
    const uint64_t firstRow = header_.firstRowOffset();
    return blockStart <= firstRow
               ? 1
               : static_cast<RowNumber>((blockStart - firstRow + rowSize_ - 1) / rowSize_ + 1);
}

void RowFile::undoUnfinishedWrite() {
    if (header_.mark() == Mark::Overwriting)
        restoreOverwritten();
    file_.write(endOfRows(count_), endOfTable);
}

void RowFile::restoreOverwritten() {
    const auto require = [&](bool holds) {
        if (!holds)
            file_.damaged("an interrupted change cannot be taken back");
    };
    const uint64_t end = endOfRows(count_), sizeAt = file_.size() - 4;
    std::array<char, 4> size{};
    file_.read(sizeAt, size);
    require(end + getLittle<uint32_t>(size.data()) <= sizeAt);
    std::string saved(getLittle<uint32_t>(size.data()), '\0');
    file_.read(sizeAt - saved.size(), saved);

    for (std::string_view rest = saved; !rest.empty();) {
        require(rest.size() > 8);
        const uint64_t offset = getLittle<uint32_t>(&rest[0]), length = getLittle<uint32_t>(&rest[4]);
        require(offset >= endOfRows(0) && offset + length <= end && 8 + length <= rest.size());
        file_.write(offset, rest.substr(8, length));
        rest.remove_prefix(8 + length);
    }
}

void RowFile::writeHeader(Mark mark) {
    header_.setContents(count_, os::Clock().today());
    header_.write(file_.direct(), mark);
}

void RowFile::trim() {
    file_.endAt(std::min(file_.size(), endOfRows(count_) + endOfTable.size()));
    file_.trim();
}

} // namespace korlith::table::storage
