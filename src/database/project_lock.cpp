#include "database/project_lock.h"

#include "platform/os/path.h"

namespace korlith {

namespace {

std::string lockPath(std::string_view folder) {
    return os::asFolder(folder) + "Locked.DCT";
}

} // namespace

ProjectLock::ProjectLock(const os::FileSystem& files, std::string_view folder)
    : files_(files), path_(files.fullPath(lockPath(folder))) {
    if (files.fileExists(path_))
        throw CannotLock(true);
    if (!attempt([&] { file_ = files.hold(path_); }))
        throw CannotLock(files.fileExists(path_));
}

ProjectLock::~ProjectLock() {
    file_ = os::File();
    // Should this fail, the next opening of the project erases the file.
    attempt([&] { files_.erase(path_); });
}

bool clearStaleLock(const os::FileSystem& files, std::string_view folder) {
    const std::string path = lockPath(folder);
    return !files.fileExists(path) || attempt([&] { files.erase(path); });
}

} // namespace korlith
