#pragma once

#include "platform/base/error.h"
#include "platform/os/file_system.h"

#include <memory>
#include <string>
#include <zip.h>

namespace korlith::zip_tool {

/// An open zip archive. Changes reach the disk only through save(), all of them or none.
class Archive {
public:
    /// `flags` are those of zip_open().
    Archive(const os::FileSystem& files, std::string path, int flags);

    zip_t* handle() const { return handle_.get(); }
    void save();
    /// The Error for the library call on this archive that has just failed.
    Error failure(const std::string& action) const;

private:
    std::string path_;
    std::unique_ptr<zip_t, void (*)(zip_t*)> handle_;
};

} // namespace korlith::zip_tool
