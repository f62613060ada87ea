#pragma once

#include "platform/base/error.h"
#include "platform/os/file_system.h"

#include <memory>
#include <string>
#include <zip.h>

namespace korlith::zip_tool {

class ArchiveFile;

/// An open zip archive, read and written through the file layer in large runs of bytes, so that an archive on
/// a server costs few round trips. Changes reach the disk only through save(), all of them or none.
class Archive {
public:
    /// `flags` are those of zip_open().
    Archive(const os::FileSystem& files, std::string path, int flags);
    ~Archive();

    zip_t* handle() const { return handle_.get(); }
    /// The archive's file, as it was when opened.
    const std::optional<os::FileInfo>& info() const;
    void save();
    /// The Error for the library call on this archive that has just failed.
    Error failure(const std::string& action) const;

private:
    friend zip_source_t* fileSource(const Archive&, const os::FileSystem&, const std::string&,
                                    const os::FileInfo&);

    std::string path_;
    std::unique_ptr<ArchiveFile> file_;
    std::unique_ptr<zip_t, void (*)(zip_t*)> handle_;
};

/// The source of an entry: the file at `path`, whose size and date are those of `info`, read in large runs
/// when the archive is saved. It belongs to the archive once added.
zip_source_t* fileSource(const Archive& archive, const os::FileSystem& files, const std::string& path,
                         const os::FileInfo& info);

} // namespace korlith::zip_tool
