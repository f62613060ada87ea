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
    // Made only where there is none: one that is there already, held or left behind, keeps the project
    // locked.
    if (!attempt([&] { file_ = files.holdNew(path_); }))
        throw CannotLock(files.fileExists(path_));
}

ProjectLock::~ProjectLock() {
    // Erased while still held, so that nobody can take it meanwhile. Should this fail, the next opening of
    // the project erases the file.
    attempt([&] { files_.eraseHeld(path_); });
    file_ = os::File();
}

bool clearStaleLock(const os::FileSystem& files, std::string_view folder) {
    const std::string path = lockPath(folder);
    return !files.fileExists(path) || attempt([&] { files.erase(path); });
}

} // namespace korlith
