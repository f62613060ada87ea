#include "platform/os/file_system.h"

#include <fcntl.h>
#include <random>

namespace korlith::os {
namespace {

constexpr size_t bufferSize = 1 << 16;

/// A name in the same folder that no other writer, on any workstation, will choose.
std::string draftBeside(const std::string& hostPath) {
    std::random_device random;
    return hostPath.substr(0, hostPath.rfind('/')) + "/~" + std::to_string(random()) +
           std::to_string(random()) + ".TMP";
}

} // namespace

Replacement::Replacement(const FileSystem& files, std::string_view path)
    : files_(files), path_(files.fullPath(path)), hostDraft_(draftBeside(files.hostPath(path))) {
    const int descriptor = files.calls_->open(hostDraft_.c_str(), O_RDWR | O_CREAT | O_EXCL);
    if (descriptor < 0)
        throw fileError("write", path_, descriptor);
    files.noteChange(hostDraft_, true);
    file_ = File(*files.calls_, descriptor, path_);
}

Replacement::~Replacement() {
    if (!hostDraft_.empty() && files_.calls_->remove(hostDraft_.c_str()) == 0)
        files_.noteChange(hostDraft_, false);
}

void Replacement::append(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= bufferSize)
        flush();
}

void Replacement::flush() {
    file_.write(written_, buffer_);
    written_ += buffer_.size();
    buffer_.clear();
}

void Replacement::setLastWritten(int64_t secondsSince1970) {
    flush();
    // Some shares keep no dates; the file is good all the same.
    attempt([&] { file_.setLastWritten({secondsSince1970, 0}); });
}

void Replacement::commit() {
    flush();
    file_.sync();
    file_ = {};
    const std::string target = files_.hostPath(path_);
    const File replaced = files_.claim(target, path_);
    ++files_.renamings_;
    if (const int result = files_.calls_->rename(hostDraft_.c_str(), target.c_str()); result < 0)
        throw fileError("write", path_, result);
    files_.noteChange(hostDraft_, false);
    files_.noteChange(target, true);
    hostDraft_.clear();
}

} // namespace korlith::os
