#pragma once

#include "platform/base/error.h"
#include "platform/os/system_calls.h"

#include <compare>
#include <span>
#include <string>
#include <string_view>

namespace korlith::os {

/// The most that one read or write of a file moves at once where it moves a whole file: a file on a server
/// so costs few round trips however large it is, and the memory that it takes stays bounded. It stays below
/// the 32 MB above which the allocator hands out memory new to the process for every run, which made a
/// restore on a local disk a tenth slower.
inline constexpr size_t largeTransfer = 24 << 20;

/// The file is held open by someone else, in this process or another.
class InUse : public Error {
public:
    explicit InUse(const std::string& path, std::source_location where = std::source_location::current());
};

/// Tells files apart whatever their names.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t node = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

/// An open file. Failures are Errors that name it. Its locks are its own and end when it closes.
class File {
public:
    /// The byte whose lock says that a file is held open; the table format gives it this meaning too.
    static constexpr uint64_t heldByte = 0x7FFFFFFF;

    File() = default;
    File(SystemCalls& calls, int descriptor, std::string path);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    bool isOpen() const { return descriptor_ >= 0; }
    const std::string& path() const { return path_; }
    /// For a file that was moved while open.
    void setPath(std::string path) { path_ = std::move(path); }
    uint64_t size() const;
    FileIdentity identity() const;
    /// As the system gives them, links followed.
    struct stat details() const;
    /// Both in one look.
    std::pair<FileIdentity, uint64_t> identityAndSize() const;

    /// How many bytes were read: fewer than asked for only at the end of the file.
    size_t read(uint64_t offset, std::span<char> bytes) const;
    /// Writes all of the bytes.
    void write(uint64_t offset, std::string_view bytes);
    void truncate(uint64_t size);
    /// Returns once the contents are on the disk.
    void sync();
    void makeExecutable();
    /// Dates the file, on disks that keep dates; a later write dates it again.
    void setLastWritten(timespec when);

    /// False when another open file's lock stands in the way. Never waits.
    bool tryLock(LockKind kind, uint64_t offset, uint64_t size = 1);
    void unlock(uint64_t offset, uint64_t size = 1) noexcept;

private:
    int64_t checked(int64_t result, std::string_view action,
                    std::source_location where = std::source_location::current()) const;

    SystemCalls* calls_ = nullptr;
    int descriptor_ = -1;
    std::string path_;
};

/// The Error for a call that answered the negative error number `result`.
Error fileError(std::string_view action, std::string_view path, int64_t result,
                std::source_location where = std::source_location::current());

} // namespace korlith::os
