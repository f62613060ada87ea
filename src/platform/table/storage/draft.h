#pragma once

#include "platform/table/storage/index_file.h"
#include "platform/table/storage/memo_file.h"
#include "platform/table/storage/table_files.h"
#include "platform/table/storage/workspace.h"

namespace korlith::table::storage {

enum class Sync { No, Yes };

/// A whole table being written beside the one that it will replace. Unless committed, it leaves nothing.
class Draft {
public:
    /// The caller keeps others out of the present table, if there is one.
    Draft(Workspace& workspace, std::string_view path, const Structure& structure,
          std::string_view container);

    /// Takes the fields by name. The row is live unless `deleted`.
    void add(const Record& values, bool deleted = false);
    /// Once, after the last row.
    void addOrders(const std::vector<Order>& orders);
    /// Renames the row file, which is the moment at which the new table takes the old one's place.
    /// finishReplacement() does the rest, now or when the table is next opened.
    HeldFile commit(Sync sync);

private:
    /// Erases the drafts, unless told that they are needed.
    struct Cleaner {
        ~Cleaner();
        const os::FileSystem& files;
        std::vector<std::string> paths;
    };

    os::File createCompanion(const std::string& path);

    Workspace& workspace_;
    TablePaths paths_;
    Cleaner cleaner_;
    std::optional<RowFile> rows_;
    std::optional<MemoFile> memos_;
    std::optional<IndexFile> index_;
};

} // namespace korlith::table::storage
