#include "platform/os/file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace korlith::os {

InUse::InUse(const std::string& path, std::source_location where)
    : Error(path + " is in use by another user.", EBUSY, where) {}

Error fileError(std::string_view action, std::string_view path, int64_t result, std::source_location where) {
    const int number = static_cast<int>(-result);
    return Error("Cannot " + std::string(action) + " " + std::string(path) + ": " + strerrordesc_np(number),
                 number, where);
}

File::File(SystemCalls& calls, int descriptor, std::string path)
    : calls_(&calls), descriptor_(descriptor), path_(std::move(path)) {}

File::File(File&& other) noexcept
    : calls_(other.calls_), descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {
}

File& File::operator=(File&& other) noexcept {
    File taken(std::move(other));
    std::swap(calls_, taken.calls_);
    std::swap(descriptor_, taken.descriptor_);
    std::swap(path_, taken.path_);
    return *this;
}

File::~File() {
    if (isOpen())
        calls_->close(descriptor_);
}

int64_t File::checked(int64_t result, std::string_view action, std::source_location where) const {
    if (result < 0)
        throw fileError(action, path_, result, where);
    return result;
}

struct stat File::details() const {
    struct stat details {};
    checked(calls_->details(descriptor_, details), "read");
    return details;
}

uint64_t File::size() const {
    return details().st_size;
}

FileIdentity File::identity() const {
    const struct stat status = details();
    return {status.st_dev, status.st_ino};
}

size_t File::read(uint64_t offset, std::span<char> bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
        const int64_t count = checked(
            calls_->read(descriptor_, bytes.data() + done, bytes.size() - done, offset + done), "read");
        if (count == 0)
            break;
        done += count;
    }
    return done;
}

void File::write(uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const int64_t count = calls_->write(descriptor_, bytes.data(), bytes.size(), offset);
        checked(count == 0 ? -ENOSPC : count, "write");
        bytes.remove_prefix(count);
        offset += count;
    }
}

void File::truncate(uint64_t size) {
    checked(calls_->truncate(descriptor_, size), "write");
}

void File::sync() {
    checked(calls_->sync(descriptor_), "write");
}

void File::makeExecutable() {
    const mode_t mode = details().st_mode;
    const mode_t whereReadable = (mode & 0444) >> 2;
    checked(calls_->changeMode(descriptor_, mode | whereReadable), "write");
}

void File::setLastWritten(timespec when) {
    checked(calls_->setLastWritten(descriptor_, when), "write");
}

std::pair<FileIdentity, uint64_t> File::identityAndSize() const {
    const struct stat status = details();
    return {{status.st_dev, status.st_ino}, static_cast<uint64_t>(status.st_size)};
}

bool File::tryLock(LockKind kind, uint64_t offset, uint64_t size) {
    const int result = calls_->lock(descriptor_, kind, offset, size);
    if (result == -EAGAIN || result == -EACCES)
        return false;
    checked(result, "lock");
    return true;
}

void File::unlock(uint64_t offset, uint64_t size) noexcept {
    calls_->lock(descriptor_, LockKind::None, offset, size);
}

} // namespace korlith::os
