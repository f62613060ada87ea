/*
 * Carries out file and folder calls on the operating system, turning its way of reporting failure,
 * -1 and errno, into a negative error number in the result. Most methods are a single call passed
 * through retried(); listing a folder and resolving a path handle their failures themselves. The
 * class holds no state, so one shared instance serves the whole program.
 */
#include "platform/os/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace korlith::os {
namespace {

// Repeats a call that a signal interrupted. A missing file, ENOENT or 2, comes back as -2; results
// from 0 up pass unchanged.
template <typename Call>
auto retried(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result < 0 ? -errno : result;
}

} // namespace

int SystemCalls::open(const char* path, int flags) {
    // Without O_NONBLOCK a pipe that bears a table's name would hang the program.
    return retried([&] { return ::open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666); });
}

// The offset is given with each call, so the descriptor's own position is neither used nor moved.
// Fewer bytes than asked for may be read, and 0 means the end of the file.
int64_t SystemCalls::read(int descriptor, void* bytes, size_t size, uint64_t offset) {
    return retried([&] { return ::pread(descriptor, bytes, size, static_cast<off_t>(offset)); });
}

// May write only part of the bytes; the result tells how many.
int64_t SystemCalls::write(int descriptor, const void* bytes, size_t size, uint64_t offset) {
    return retried([&] { return ::pwrite(descriptor, bytes, size, static_cast<off_t>(offset)); });
}

int SystemCalls::truncate(int descriptor, uint64_t size) {
    return retried([&] { return ::ftruncate(descriptor, static_cast<off_t>(size)); });
}

int SystemCalls::sync(int descriptor) {
    return retried([&] { return ::fdatasync(descriptor); });
}

int SystemCalls::changeMode(int descriptor, unsigned mode) {
    return retried([&] { return ::fchmod(descriptor, mode); });
}

int SystemCalls::setLastWritten(int descriptor, timespec when) {
    // The first entry is the time of last reading, which UTIME_OMIT leaves alone.
    const timespec times[] = {{0, UTIME_OMIT}, when};
    return retried([&] { return ::futimens(descriptor, times); });
}

int SystemCalls::lock(int descriptor, LockKind kind, uint64_t offset, uint64_t size) {
    // Zeroed because this kind of lock requires l_pid to be 0.
    struct flock range {};
    range.l_type = kind == LockKind::None ? F_UNLCK : kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(offset);
    range.l_len = static_cast<off_t>(size);
    // The lock belongs to the open file, not the process, so two openings within one process also
    // exclude each other. A conflict fails at once.
    return retried([&] { return ::fcntl(descriptor, F_OFD_SETLK, &range); });
}

int SystemCalls::rename(const char* from, const char* to) {
    return retried([&] { return ::rename(from, to); });
}

int SystemCalls::remove(const char* path) {
    return retried([&] { return ::remove(path); });
}

int SystemCalls::makeFolder(const char* path) {
    return retried([&] { return ::mkdir(path, 0777); });
}

// Not retried: Linux frees the descriptor even when interrupted, and a second close could hit a
// file that another thread has just opened.
void SystemCalls::close(int descriptor) {
    ::close(descriptor);
}

int SystemCalls::details(const char* path, bool followLinks, struct stat& details) {
    return retried([&] { return followLinks ? ::stat(path, &details) : ::lstat(path, &details); });
}

int SystemCalls::details(int descriptor, struct stat& details) {
    return retried([&] { return ::fstat(descriptor, &details); });
}

// Adds to `entries` without clearing it, and a listing that fails midway leaves what was found so
// far.
int SystemCalls::listFolder(const char* path, bool withDetails, std::vector<FolderEntry>& entries) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path), ::closedir);
    if (!folder)
        return -errno;
    // readdir() answers null both at the end and on failure, and only errno tells them apart. It
    // is cleared again after each entry because fstatat() may have set it; a clean end thus
    // returns 0.
    errno = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        FolderEntry& listed = entries.emplace_back(FolderEntry{std::string(name)});
        // An entry that went meanwhile is left out.
        if (withDetails &&
            ::fstatat(::dirfd(folder.get()), entry->d_name, &listed.details, AT_SYMLINK_NOFOLLOW) != 0)
            entries.pop_back();
        errno = 0;
    }
    return -errno;
}

std::string SystemCalls::resolved(const char* path) {
    std::error_code failure;
    std::string result = std::filesystem::weakly_canonical(path, failure);
    return failure ? std::string() : result;
}

SystemCalls& SystemCalls::native() {
    static SystemCalls stateless;
    return stateless;
}

} // namespace korlith::os
