#include "app/zip_tool/archive.h"

namespace korlith::zip_tool {

Archive::Archive(const os::FileSystem& files, std::string path, int flags)
    : path_(std::move(path)), handle_(nullptr, zip_discard) {
    int code = 0;
    handle_.reset(zip_open(files.hostPath(path_).c_str(), flags, &code));
    if (handle_)
        return;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw Error("Cannot open " + path_ + ": " + reason + ".");
}

void Archive::save() {
    if (zip_close(handle()) != 0)
        throw failure("write " + path_);
    // Closing has freed it.
    static_cast<void>(handle_.release());
}

Error Archive::failure(const std::string& action) const {
    return Error("Cannot " + action + ": " + zip_strerror(handle()) + ".");
}

} // namespace korlith::zip_tool
