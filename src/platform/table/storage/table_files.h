#pragma once

#include "platform/table/engine.h"

// A table's three files by their names: finding, holding and replacing them.

namespace korlith::table::storage {

struct TablePaths {
    explicit TablePaths(std::string rowsPath);

    std::string rows;
    std::string memos;
    std::string index;
};

/// Where the successor of a file is written.
std::string draftPath(const std::string& path);

/// An open .DBF file that others can see is in use.
struct HeldFile {
    os::File file;
    bool isWritable = true;
    bool isExclusive = true;
    /// The file's, where they were learnt already.
    std::optional<os::FileIdentity> identity;
    std::optional<uint64_t> size;
    /// When it was last written, in nanoseconds, as its name told on opening.
    std::optional<int64_t> lastWritten;
};

/// Opens a file for reading alone when writing is not allowed, and does not hold it yet.
HeldFile openAsAllowed(const os::FileSystem& files, std::string_view path);
/// Opens a table as allowed. os::InUse when another's use stands in the way.
HeldFile openHeld(const os::FileSystem& files, std::string_view path, Sharing sharing);
/// Keeps everybody out of a table that is about to be replaced; no file when there is none of that name.
os::File claimTable(const os::FileSystem& files, std::string_view path);
/// Gives the memo and index files their proper names, if the table's header says that this remains to do.
/// The caller has the table to itself or holds the writer's lock.
void finishReplacement(const os::FileSystem& files, os::File& rows);

} // namespace korlith::table::storage
