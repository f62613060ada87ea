#pragma once

#include "platform/table/row.h"
#include "platform/table/storage/cached_file.h"

namespace korlith::table::storage {

/// The .FPT file. A stored value never changes: its successor goes to new blocks, so a row that was read
/// long ago still finds its memos, and an interrupted write harms none.
class MemoFile {
public:
    /// Gives an empty file its header.
    static void format(os::File& file);
    MemoFile(BlockCache& cache, os::File file);

    CachedFile& file() { return file_; }
    /// The value that a stored row has in a memo column.
    std::string read(std::string_view row, const Structure::Column& column);
    /// Adds a value to the file, and makes the stored row refer to it.
    void write(std::string& row, const Structure::Column& column, std::string_view value);
    /// The same for every memo of a record.
    void writeAll(std::string& row, const Record& values);

private:
    CachedFile file_;
    uint64_t blockSize_;
};

} // namespace korlith::table::storage
