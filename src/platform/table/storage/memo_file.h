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
    /// Reads nothing until a value is first read or written: many tables are opened without a memo wanted.
    /// `reopen` opens the file again by its name.
    MemoFile(BlockCache& cache, os::File file, std::function<os::File()> reopen = {});

    /// As it is, without the check that expect() asks for.
    CachedFile& file() { return *file_; }
    /// The file, checked first if expect() asked for that.
    CachedFile& opened();
    /// Whether anything has been read of the file since it was opened.
    bool isRead() const { return file_->firstLearnt().has_value(); }
    /// Of a file that nothing was read of: its name has come to mean the file with this identity, which is
    /// the one to read when a value is first wanted, should the open file be another.
    void expect(const os::FileIdentity& identity) { named_ = identity; }
    /// The value that a stored row has in a memo column.
    std::string read(std::string_view row, const Structure::Column& column);
    /// Adds a value to the file, and makes the stored row refer to it.
    void write(std::string& row, const Structure::Column& column, std::string_view value);
    /// The same for every memo of a record.
    void writeAll(std::string& row, const Record& values);

private:
    /// Learnt from the header when first wanted.
    uint64_t blockSize();

    BlockCache& cache_;
    std::optional<CachedFile> file_;
    std::function<os::File()> reopen_;
    std::optional<os::FileIdentity> named_;
    uint64_t blockSize_ = 0;
};

} // namespace korlith::table::storage
