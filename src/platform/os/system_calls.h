#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace korlith::os {

enum class LockKind { None, Shared, Exclusive };

/// An entry of a folder, as a listing gives it.
struct FolderEntry {
    /// UTF-8.
    std::string name;
    /// The entry itself, a link not followed; filled only when details were asked for.
    struct stat details {};
};

/// The seam through which every call on a file or folder passes: opening, reading, writing, locking and
/// closing a file, learning its details, listing a folder, and every change to a file or folder. Tests
/// derive from it to inject failures, and to count what would travel to a file server. Paths are host
/// paths. Each call answers a negative error number when it fails.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual int open(const char* path, int flags);
    virtual int64_t read(int descriptor, void* bytes, size_t size, uint64_t offset);
    virtual int64_t write(int descriptor, const void* bytes, size_t size, uint64_t offset);
    virtual int truncate(int descriptor, uint64_t size);
    virtual int sync(int descriptor);
    /// Sets who may read, write and run the file, as the permission bits of the host.
    virtual int changeMode(int descriptor, unsigned mode);
    /// Sets when the file was last written, leaving when it was last read.
    virtual int setLastWritten(int descriptor, timespec when);
    /// Sets the lock of this open file on a range, without waiting.
    virtual int lock(int descriptor, LockKind kind, uint64_t offset, uint64_t size);
    virtual int rename(const char* from, const char* to);
    /// Removes a file, a link or an empty folder.
    virtual int remove(const char* path);
    virtual int makeFolder(const char* path);
    virtual void close(int descriptor);

    /// The details of the entry, of a link itself unless `followLinks`.
    virtual int details(const char* path, bool followLinks, struct stat& details);
    virtual int details(int descriptor, struct stat& details);
    /// The entries of a folder, unsorted, with their details if asked for.
    virtual int listFolder(const char* path, bool withDetails, std::vector<FolderEntry>& entries);
    /// The path without links, "." and "..", of which only the first parts need exist; empty when it
    /// cannot be worked out.
    virtual std::string resolved(const char* path);

    /// The operating system's own calls.
    static SystemCalls& native();
};

} // namespace korlith::os
