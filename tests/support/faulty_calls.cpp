/*
 * Puts faults in the way of the real system calls. The overridden calls ask fails() whether the
 * armed fault strikes them; if so they answer with failure(), otherwise they go on to SystemCalls.
 * One countdown serves changes of every kind, so a test can strike at each point of a longer
 * operation by raising the count.
 */
#include "support/faulty_calls.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>

namespace korlith::test {

void FaultyCalls::failAfter(int count, Fault fault, std::string pathPart) {
    armed_ = true;
    struck_ = false;
    remaining_ = count;
    fault_ = fault;
    pathPart_ = std::move(pathPart);
}

void FaultyCalls::heal() {
    armed_ = false;
}

bool FaultyCalls::fails(const std::string& path) {
    // The count drops only for a matching path while armed. With a count of 2, two changes see 2
    // and 1 and pass, and the third sees 0 and is struck.
    if (!armed_ || path.find(pathPart_) == std::string::npos || remaining_-- > 0)
        return false;
    struck_ = true;
    armed_ = fault_ != Fault::Once;
    return true;
}

bool FaultyCalls::fails(int descriptor) {
    // An open file has no path at hand, so its link under /proc gives the one to match.
    return armed_ && fails(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor)));
}

int FaultyCalls::failure() const {
    if (fault_ == Fault::Death)
        std::raise(SIGKILL);
    return -ENOSPC;
}

int FaultyCalls::open(const char* path, int flags) {
    if (beforeOpen)
        beforeOpen(path);
    // Opening without O_CREAT changes nothing, so it neither counts nor fails.
    return (flags & O_CREAT) && fails(path) ? failure() : SystemCalls::open(path, flags);
}

int64_t FaultyCalls::write(int descriptor, const void* bytes, size_t size, uint64_t offset) {
    const bool struckBefore = struck_;
    if (!fails(descriptor))
        return SystemCalls::write(descriptor, bytes, size, offset);
    // Only the write that is struck first leaves a torn result: of 4096 bytes, 2048 are stored.
    if (!struckBefore && fault_ != Fault::Once)
        SystemCalls::write(descriptor, bytes, size / 2, offset);
    return failure();
}

int FaultyCalls::truncate(int descriptor, uint64_t size) {
    return fails(descriptor) ? failure() : SystemCalls::truncate(descriptor, size);
}

int FaultyCalls::sync(int descriptor) {
    // Comes before fails(), so that these failures use up none of the count.
    if (syncsFail)
        return -EIO;
    return fails(descriptor) ? failure() : SystemCalls::sync(descriptor);
}

int FaultyCalls::changeMode(int descriptor, unsigned mode) {
    return fails(descriptor) ? failure() : SystemCalls::changeMode(descriptor, mode);
}

int FaultyCalls::setLastWritten(int descriptor, timespec when) {
    return fails(descriptor) ? failure() : SystemCalls::setLastWritten(descriptor, when);
}

int FaultyCalls::rename(const char* from, const char* to) {
    return fails(to) ? failure() : SystemCalls::rename(from, to);
}

int FaultyCalls::remove(const char* path) {
    return fails(path) ? failure() : SystemCalls::remove(path);
}

int FaultyCalls::makeFolder(const char* path) {
    if (beforeMakeFolder)
        beforeMakeFolder(path);
    return fails(path) ? failure() : SystemCalls::makeFolder(path);
}

} // namespace korlith::test
