#pragma once

#include "platform/os/file_system.h"

namespace korlith {

/// "Unable to Lock System".
class CannotLock : public Refusal {
public:
    explicit CannotLock(bool lockExists, std::source_location where = std::source_location::current())
        : Refusal("Unable to Lock System", "Error", {}, where), lockExists_(lockExists) {}

    /// True when the lock file was there already, false when it could not be made.
    bool lockExists() const { return lockExists_; }

private:
    bool lockExists_;
};

/// Another workstation has the project open. Nothing was changed.
class ProjectInUse : public Refusal {
public:
    explicit ProjectInUse(const std::string& text,
                          std::source_location where = std::source_location::current())
        : Refusal(text, "Problem", {}, where) {}
};

/// LOCKED.DCT, held open while a project is made, upgraded or packed, and erased afterwards.
class ProjectLock {
public:
    /// CannotLock when the file exists or cannot be made.
    ProjectLock(const os::FileSystem& files, std::string_view folder);
    ProjectLock(const ProjectLock&) = delete;
    ~ProjectLock();

private:
    const os::FileSystem& files_;
    std::string path_;
    os::File file_;
};

/// Erases a lock that a run which ended early left behind. False when the project is still locked.
bool clearStaleLock(const os::FileSystem& files, std::string_view folder);

} // namespace korlith
