#include "platform/os/file_system.h"

#include "platform/base/text.h"
#include "platform/os/clock.h"
#include "platform/os/host_folder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace korlith::os {
namespace {

std::optional<FileInfo> hostInfo(const std::string& hostPath, std::string name) {
    struct stat status {};
    if (::lstat(hostPath.c_str(), &status) != 0)
        return std::nullopt;
    const bool isLink = S_ISLNK(status.st_mode);
    if (isLink && ::stat(hostPath.c_str(), &status) != 0)
        return std::nullopt;
    auto [date, time] = localTime(status.st_mtime);
    return FileInfo{.name = std::move(name),
                    .isFolder = S_ISDIR(status.st_mode),
                    .isLink = isLink,
                    .isReadOnly = (status.st_mode & 0222) == 0,
                    .isExecutable = (status.st_mode & 0111) != 0,
                    .size = static_cast<uint64_t>(status.st_size),
                    .date = date,
                    .time = std::move(time),
                    .identity = {status.st_dev, status.st_ino}};
}

/// What the entry itself is; a link is not followed.
std::filesystem::file_type hostType(const std::string& hostPath) {
    std::error_code ignored;
    return std::filesystem::symlink_status(hostPath, ignored).type();
}

/// Visits all that is in a folder, each folder after its contents and the folder itself last.
void walkUp(const std::string& hostPath, const std::function<void(const std::string&)>& visit) {
    if (hostType(hostPath) == std::filesystem::file_type::directory) {
        for (const std::string& name : hostNames(hostPath))
            walkUp(hostPath + '/' + name, visit);
    }
    visit(hostPath);
}

} // namespace

std::optional<FileInfo> FileSystem::info(std::string_view path) const {
    std::string host;
    if (path.empty() || !attempt([&] { host = hostPath(path); }))
        return std::nullopt;
    return hostInfo(host, fromUtf8(host.substr(host.rfind('/') + 1)).value_or(""));
}

bool FileSystem::fileExists(std::string_view path) const {
    const std::optional<FileInfo> found = info(path);
    return found && !found->isFolder;
}

bool FileSystem::folderExists(std::string_view path) const {
    const std::optional<FileInfo> found = info(path);
    return found && found->isFolder;
}

std::vector<FileInfo> FileSystem::list(std::string_view folder, std::string_view pattern,
                                       std::vector<std::string>* unspellable) const {
    std::vector<FileInfo> entries;
    if (!folder.empty() && !folderExists(folder))
        return entries;
    const std::string host = hostPath(folder);
    for (const std::string& hostName : hostNames(host)) {
        const std::optional<std::string> name = fromUtf8(hostName);
        if (!name || contains(*name, "\\")) {
            if (unspellable)
                unspellable->push_back(hostName);
        } else if (matchesPattern(*name, pattern)) {
            if (std::optional<FileInfo> entry = hostInfo(host + '/' + hostName, *name))
                entries.push_back(std::move(*entry));
        }
    }
    std::ranges::sort(entries, {},
                      [](const FileInfo& entry) { return upper(entry.name) + '\0' + entry.name; });
    return entries;
}

File FileSystem::open(std::string_view path, Access access) const {
    const int flags = access == Access::Read        ? O_RDONLY
                      : access == Access::ReadWrite ? O_RDWR
                                                    : O_RDWR | O_CREAT | O_TRUNC;
    const int descriptor = calls_->open(hostPath(path).c_str(), flags);
    if (descriptor < 0)
        throw fileError(access == Access::Create ? "create" : "open", path, descriptor);
    return {*calls_, descriptor, fullPath(path)};
}

File FileSystem::hold(std::string_view path) const {
    const int descriptor = calls_->open(hostPath(path).c_str(), O_RDWR | O_CREAT);
    if (descriptor < 0)
        throw fileError("create", path, descriptor);
    File file(*calls_, descriptor, fullPath(path));
    // Someone may have erased the file between the opening and the lock; then it is not the one of that name.
    const bool locked = file.tryLock(LockKind::Exclusive, File::heldByte);
    const std::optional<FileInfo> named = info(path);
    if (!locked || !named || named->identity != file.identity())
        throw InUse(file.path());
    file.truncate(0);
    return file;
}

std::string FileSystem::read(std::string_view path) const {
    const File file = open(path, Access::Read);
    std::string bytes(file.size(), '\0');
    bytes.resize(file.read(0, bytes));
    return bytes;
}

void FileSystem::write(std::string_view path, std::string_view bytes) const {
    Replacement replacement(*this, path);
    replacement.append(bytes);
    replacement.commit();
}

void FileSystem::copy(std::string_view from, std::string_view to) const {
    const File source = open(from, Access::Read);
    Replacement replacement(*this, to);
    std::string chunk(1 << 20, '\0');
    uint64_t offset = 0;
    for (size_t size; (size = source.read(offset, chunk)) > 0; offset += size)
        replacement.append({chunk.data(), size});
    replacement.flush();

    // Some shares keep neither dates nor permissions; the copy is good all the same.
    struct stat status {};
    if (::stat(hostPath(from).c_str(), &status) == 0) {
        attempt([&] { replacement.file_.setLastWritten(status.st_mtim); });
        if (status.st_mode & S_IXUSR)
            attempt([&] { replacement.makeExecutable(); });
    }
    replacement.commit();
}

void FileSystem::makeFolder(std::string_view folder) const {
    const std::string full = fullPath(std::string(folder) + '\\');
    for (size_t end = 2; end != std::string::npos; end = full.find('\\', end + 1)) {
        const std::string level = full.substr(0, end + 1);
        if (folderExists(level))
            continue;
        const int result = calls_->makeFolder(hostPath(level).c_str());
        if (result < 0 && !folderExists(level))
            throw fileError("make the folder", level, result);
    }
}

File FileSystem::claim(const std::string& hostFile, std::string_view path) const {
    if (hostType(hostFile) != std::filesystem::file_type::regular)
        return {};
    // A file that may only be read takes only a shared lock, which still meets an exclusive holder.
    LockKind kind = LockKind::Exclusive;
    int descriptor = calls_->open(hostFile.c_str(), O_RDWR);
    if (descriptor < 0) {
        kind = LockKind::Shared;
        descriptor = calls_->open(hostFile.c_str(), O_RDONLY);
    }
    if (descriptor < 0)
        return {};
    File file(*calls_, descriptor, std::string(path));
    if (!file.tryLock(kind, File::heldByte))
        throw InUse(file.path());
    return file;
}

void FileSystem::refuseHeldBelow(const std::string& hostFolder, std::string_view path) const {
    walkUp(hostFolder, [&](const std::string& entry) { claim(entry, path); });
}

void FileSystem::move(std::string_view from, std::string_view to) const {
    const std::string source = hostPath(from), target = hostPath(to);
    refuseHeldBelow(source, from);
    const File replaced = source == target ? File() : claim(target, to);
    moveHeld(from, to);
}

void FileSystem::moveHeld(std::string_view from, std::string_view to) const {
    const std::string source = hostPath(from);
    std::string target = hostPath(to);
    const bool taken = source != target && folderExists(to);
    // A new spelling of the same name is a rename too.
    if (std::string name = fullPath(to); source == target && name.size() > 3) {
        if (name.ends_with('\\'))
            name.pop_back();
        target = source.substr(0, source.rfind('/') + 1) + toUtf8(name.substr(name.rfind('\\') + 1));
    }
    const int result = taken ? -EEXIST : calls_->rename(source.c_str(), target.c_str());
    if (result < 0)
        throw fileError("move " + std::string(from) + " to", to, result);
}

void FileSystem::erase(std::string_view path) const {
    if (folderExists(path))
        throw fileError("erase", path, -EISDIR);
    const std::string host = hostPath(path);
    const File claimed = claim(host, path);
    const int result = calls_->remove(host.c_str());
    if (result < 0 && result != -ENOENT)
        throw fileError("erase", path, result);
}

void FileSystem::eraseFolder(std::string_view folder) const {
    if (!folderExists(folder))
        return;
    if (fullPath(folder).size() <= 3)
        throw fileError("erase", folder, -EPERM);
    const std::string host = hostPath(folder);
    refuseHeldBelow(host, folder);
    walkUp(host, [&](const std::string& entry) {
        if (const int result = calls_->remove(entry.c_str()); result < 0)
            throw fileError("erase", folder, result);
    });
}

} // namespace korlith::os
