#pragma once

#include "platform/table/storage/cached_file.h"
#include "platform/table/storage/table_header.h"

#include <unordered_set>

namespace korlith::table::storage {

inline constexpr char deletedMark = '*';

/// The .DBF file: the header, the fields and the rows.
class RowFile {
public:
    /// Gives an empty file the header and fields of a table without rows.
    static void format(os::File& file, const Structure& structure, std::string_view container);
    /// The header, the fields and the first rows come in one read, and stay cached.
    RowFile(BlockCache& cache, os::File file, std::optional<uint64_t> size = {});

    CachedFile& file() { return file_; }
    const Structure& structure() const { return structure_; }
    const std::string& container() const { return container_; }
    /// As last read or written.
    TableHeader& header() { return header_; }
    /// Drops all that is cached or unwritten, and takes the file to be as this header says.
    void adopt(const TableHeader& header);

    /// Unwritten rows included.
    RowNumber count() const { return count_; }
    /// The first of the rows that begin in the block of the file where the last row begins.
    RowNumber firstInLastBlock() const;
    void read(RowNumber number, std::span<char> bytes);
    /// Visits the rows from `first` to `last` in their stored order, read in long runs, so that a table
    /// larger than the cache costs few reads. A row's bytes are good for its visit, and do not lie in the
    /// cache.
    void scan(RowNumber first, RowNumber last, const std::function<void(RowNumber, std::string_view)>& visit);
    /// For a reader that goes on through the rows in their stored order: unless the cache holds this row, it
    /// reads a long run of rows from it.
    void readOnFrom(RowNumber number);
    /// Brings these rows into the cache in few reads; numbers past the last row are passed over. Those that
    /// the cache lets go of before a reader that goes through them in this order reaches them come in again
    /// together.
    void readAhead(std::span<const RowNumber> numbers);
    /// See Table::readAheadOneOfEach().
    std::vector<RowNumber> readAheadOneOfEach(std::span<const std::vector<RowNumber>> groups);
    /// Changes the first bytes of a row, or adds the row after the last.
    void write(RowNumber number, std::string_view bytes);

    /// Puts the stored bytes that flushing would overwrite at the end of the file, in one write; false when
    /// there are none.
    bool saveOverwritten();
    /// Takes back, in the cache, what an unfinished write did to the rows.
    void undoUnfinishedWrite();
    /// Writes the header with the present number of rows, which makes a write final.
    void writeHeader(Mark mark);
    /// Cuts off whatever follows the rows.
    void trim();

private:
    TableHeader readHeader();
    Structure readFields();
    void check(const TableHeader& header);
    uint64_t endOfRows(RowNumber count) const {
        return header_.firstRowOffset() + uint64_t{count} * rowSize_;
    }
    /// Whether looking at the row reads nothing: it is cached, or there is no such row.
    bool isHeld(RowNumber number);
    void gather(std::span<const RowNumber> numbers);
    void readOnThroughAhead(RowNumber number);
    void restoreOverwritten();
    /// Keeps a stored row's bytes before its first change since the last save.
    void keepFormer(RowNumber number);

    CachedFile file_;
    TableHeader header_;
    std::string container_;
    Structure structure_;
    size_t rowSize_;
    RowNumber count_ = 0;
    /// The former bytes of the stored rows changed since the last save, as saveOverwritten() writes them,
    /// and which rows they are.
    std::string overwritten_;
    std::unordered_set<RowNumber> kept_;
    RowNumber lastKept_ = 0;
    /// The rows last read ahead, and the first of them that the reader has yet to reach.
    std::vector<RowNumber> readingAhead_;
    size_t nextAhead_ = 0;
    size_t lastPieceAt_ = 0;
};

} // namespace korlith::table::storage
