#include "platform/os/file_system.h"
#include "platform/os/path.h"

#include <algorithm>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>

namespace korlith::os {
namespace {

/// A name in the same folder that no other writer, on any workstation, will choose.
std::string draftBeside(const std::string& hostPath) {
    std::random_device random;
    return hostPath.substr(0, hostPath.rfind('/')) + "/~" + std::to_string(random()) +
           std::to_string(random()) + ".TMP";
}

} // namespace

/// The draft is held from the moment it is made, so that eraseDrafts() leaves it alone while this lives. One
/// that a sweep erased between the making and the holding is given up for another.
Replacement::Replacement(const FileSystem& files, std::string_view path)
    : files_(files), path_(files.fullPath(path)) {
    for (int tries = 0;; ++tries) {
        hostDraft_ = draftBeside(files.hostPath(path));
        const int descriptor = files.calls_->open(hostDraft_.c_str(), O_RDWR | O_CREAT | O_EXCL);
        if (descriptor < 0)
            throw fileError("write", path_, descriptor);
        files.noteChange(hostDraft_, true);
        file_ = File(*files.calls_, descriptor, path_);
        const bool isHeld = file_.tryLock(LockKind::Exclusive, File::heldByte);
        // The draft's name is spelt as it was made, so one look at it tells whether it is still this file.
        struct stat named {};
        if (isHeld && files.calls_->details(hostDraft_.c_str(), false, named) == 0 &&
            FileIdentity{named.st_dev, named.st_ino} == file_.identity())
            return;
        file_ = {};
        if (tries == 2) {
            hostDraft_.clear();
            throw InUse(path_);
        }
    }
}

void FileSystem::eraseDrafts(std::string_view folder) const {
    const std::string base = asFolder(fullPath(folder));
    for (const FileInfo& found : list(folder, "~*.TMP")) {
        const std::string_view digits = std::string_view(found.name).substr(1, found.name.size() - 5);
        // Another program's drafts may share the pattern, but not the name.
        const bool isOurs =
            !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
        if (isOurs && !found.isFolder && !found.isLink)
            attempt([&] { erase(base + found.name); });
    }
}

Replacement::~Replacement() {
    if (!hostDraft_.empty() && files_.calls_->remove(hostDraft_.c_str()) == 0)
        files_.noteChange(hostDraft_, false);
}

void Replacement::append(std::string_view bytes) {
    // A whole run goes out as it is.
    if (buffer_.empty() && bytes.size() >= largeTransfer) {
        file_.write(written_, bytes);
        written_ += bytes.size();
        return;
    }
    // Room for a whole run at once: grown step by step, each step would be memory new to the process.
    if (buffer_.capacity() < largeTransfer && buffer_.size() + bytes.size() > buffer_.capacity())
        buffer_.reserve(largeTransfer);
    buffer_ += bytes;
    if (buffer_.size() >= largeTransfer)
        flush();
}

void Replacement::overwrite(uint64_t offset, std::string_view bytes) {
    if (offset < written_) {
        const size_t flushed = std::min<uint64_t>(bytes.size(), written_ - offset);
        file_.write(offset, bytes.substr(0, flushed));
        bytes.remove_prefix(flushed);
        offset += flushed;
    }
    if (!bytes.empty())
        buffer_.replace(offset - written_, bytes.size(), bytes);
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
    std::optional<struct stat> spelt;
    const std::string target = files_.hostPath(path_, spelt);
    // A name just found in no spelling has no file to claim; one found as spelt has its details already.
    const bool isNew = !spelt && target == files_.speltHostPath(path_);
    const File replaced = isNew   ? File()
                          : spelt ? files_.claim(target, path_, *spelt)
                                  : files_.claim(target, path_);
    ++files_.renamings_;
    // The draft stays held until it bears the name, or a sweep could take it for one left behind.
    if (const int result = files_.calls_->rename(hostDraft_.c_str(), target.c_str()); result < 0)
        throw fileError("write", path_, result);
    file_ = {};
    files_.noteChange(hostDraft_, false);
    files_.noteChange(target, true);
    hostDraft_.clear();
}

} // namespace korlith::os
