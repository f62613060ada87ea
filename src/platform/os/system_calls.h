#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace korlith::os {

enum class LockKind { None, Shared, Exclusive };

/// The seam through which every opening, read, write and lock of a file, and every change to a file or
/// folder, passes; tests derive from it to inject failures. Paths are host paths. Each call answers a
/// negative error number when it fails.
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

    /// The operating system's own calls.
    static SystemCalls& native();
};

} // namespace korlith::os
