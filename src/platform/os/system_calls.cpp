#include "platform/os/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korlith::os {
namespace {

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

int64_t SystemCalls::read(int descriptor, void* bytes, size_t size, uint64_t offset) {
    return retried([&] { return ::pread(descriptor, bytes, size, static_cast<off_t>(offset)); });
}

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
    const timespec times[] = {{0, UTIME_OMIT}, when};
    return retried([&] { return ::futimens(descriptor, times); });
}

int SystemCalls::lock(int descriptor, LockKind kind, uint64_t offset, uint64_t size) {
    struct flock range {};
    range.l_type = kind == LockKind::None ? F_UNLCK : kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(offset);
    range.l_len = static_cast<off_t>(size);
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

SystemCalls& SystemCalls::native() {
    static SystemCalls stateless;
    return stateless;
}

} // namespace korlith::os
