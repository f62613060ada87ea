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

/// Hands the source's bytes, up to the size it had when opened, to `take` in large runs.
void readInRuns(const File& source, uint64_t size, const std::function<void(std::string_view)>& take) {
    std::string chunk(std::min<uint64_t>(largeTransfer, size), '\0');
    for (uint64_t offset = 0; offset < size;) {
        const size_t done =
            source.read(offset, {chunk.data(), std::min<uint64_t>(chunk.size(), size - offset)});
        if (done == 0)
            break;
        take({chunk.data(), done});
        offset += done;
    }
}

FileInfo infoOf(const struct stat& status, bool isLink, std::string name) {
    auto [date, time] = localTime(status.st_mtime);
    return FileInfo{.name = std::move(name),
                    .isFolder = S_ISDIR(status.st_mode),
                    .isLink = isLink,
                    .isReadOnly = (status.st_mode & 0222) == 0,
                    .isExecutable = (status.st_mode & 0111) != 0,
                    .size = static_cast<uint64_t>(status.st_size),
                    .date = date,
                    .time = std::move(time),
                    .lastWritten = status.st_mtime,
                    .lastWrittenPrecisely = status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec,
                    .identity = {status.st_dev, status.st_ino}};
}

/// Of a link, what it leads to; `status` is the entry itself.
std::optional<FileInfo> infoOf(SystemCalls& calls, const std::string& hostPath, struct stat status,
                               std::string name) {
    const bool isLink = S_ISLNK(status.st_mode);
    if (isLink && calls.details(hostPath.c_str(), true, status) < 0)
        return std::nullopt;
    return infoOf(status, isLink, std::move(name));
}

std::optional<FileInfo> hostInfo(SystemCalls& calls, const std::string& hostPath, std::string name) {
    struct stat status {};
    if (calls.details(hostPath.c_str(), false, status) < 0)
        return std::nullopt;
    return infoOf(calls, hostPath, status, std::move(name));
}

/// Visits all that is in a folder, each folder after its contents and the folder itself last, with the
/// details of each entry. Links are not followed.
void walkUp(SystemCalls& calls, const std::string& hostPath, const struct stat& details,
            const std::function<void(const std::string&, const struct stat&)>& visit) {
    if (S_ISDIR(details.st_mode)) {
        for (const FolderEntry& entry : hostEntries(calls, hostPath, true))
            walkUp(calls, hostPath + '/' + entry.name, entry.details, visit);
    }
    visit(hostPath, details);
}

void walkUp(SystemCalls& calls, const std::string& hostPath,
            const std::function<void(const std::string&, const struct stat&)>& visit) {
    struct stat details {};
    if (calls.details(hostPath.c_str(), false, details) == 0)
        walkUp(calls, hostPath, details, visit);
}

} // namespace

std::optional<FileInfo> FileSystem::info(std::string_view path) const {
    std::string host;
    return info(path, host);
}

std::optional<FileInfo> FileSystem::info(std::string_view path, std::string& host) const {
    std::optional<struct stat> spelt;
    if (path.empty() || !attempt([&] { host = hostPath(path, spelt); }))
        return std::nullopt;
    // A path below a drive found in no other spelling than its own, which had no details a moment ago, is
    // missing.
    if (const std::string full = fullPath(path); !spelt && full.size() > 3 && host == speltHostPath(full))
        return std::nullopt;
    std::string name = fromUtf8(host.substr(host.rfind('/') + 1)).value_or("");
    return spelt ? infoOf(*calls_, host, *spelt, std::move(name)) : hostInfo(*calls_, host, std::move(name));
}

bool FileSystem::fileExists(std::string_view path) const {
    const std::optional<FileInfo> found = info(path);
    return found && !found->isFolder;
}

bool FileSystem::folderExists(std::string_view path) const {
    const std::optional<FileInfo> found = info(path);
    return found && found->isFolder;
}

std::optional<std::string> FileSystem::hostFolder(std::string_view path) const {
    std::string host;
    const std::optional<FileInfo> found = info(path, host);
    return found && found->isFolder ? std::optional(host) : std::nullopt;
}

std::vector<FileInfo> FileSystem::list(std::string_view folder, std::string_view pattern,
                                       std::vector<std::string>* unspellable) const {
    std::vector<FileInfo> entries;
    // The look that finds the folder resolves its name too.
    std::string host;
    if (folder.empty())
        host = hostPath(folder);
    else if (const std::optional<FileInfo> found = info(folder, host); !found || !found->isFolder)
        return entries;
    for (const FolderEntry& listed : hostEntries(*calls_, host, true)) {
        const std::optional<std::string> name = fromUtf8(listed.name);
        if (!name || contains(*name, "\\")) {
            if (unspellable)
                unspellable->push_back(listed.name);
        } else if (matchesPattern(*name, pattern)) {
            if (std::optional<FileInfo> entry =
                    infoOf(*calls_, host + '/' + listed.name, listed.details, *name))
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
    // A file that exists as spelt is opened so at once; one that does not is looked for in other letters.
    const bool mayBeSpelt = access != Access::Create && path.find('\0') == std::string_view::npos;
    int descriptor = mayBeSpelt ? calls_->open(speltHostPath(fullPath(path)).c_str(), flags) : -ENOENT;
    // Where the opening found no such file as spelt, the name is looked for in other letters at once.
    std::optional<struct stat> unused;
    const std::string host = descriptor != -ENOENT ? std::string()
                             : mayBeSpelt          ? hostPath(path, unused, true)
                                                   : hostPath(path);
    if (descriptor == -ENOENT)
        descriptor = calls_->open(host.c_str(), flags);
    if (descriptor < 0)
        throw fileError(access == Access::Create ? "create" : "open", path, descriptor);
    if (access == Access::Create)
        noteChange(host, true);
    return {*calls_, descriptor, fullPath(path)};
}

File FileSystem::hold(std::string_view path) const {
    File file = hold(path, O_RDWR | O_CREAT);
    file.truncate(0);
    return file;
}

File FileSystem::holdNew(std::string_view path) const {
    return hold(path, O_RDWR | O_CREAT | O_EXCL);
}

File FileSystem::hold(std::string_view path, int flags) const {
    const std::string host = hostPath(path);
    const int descriptor = calls_->open(host.c_str(), flags);
    if (descriptor < 0)
        throw fileError("create", path, descriptor);
    noteChange(host, true);
    File file(*calls_, descriptor, fullPath(path));
    // Someone may have erased the file between the opening and the lock; then it is not the one of that name.
    const bool locked = file.tryLock(LockKind::Exclusive, File::heldByte);
    const std::optional<FileInfo> named = info(path);
    if (!locked || !named || named->identity != file.identity())
        throw InUse(file.path());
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
    // The open file's details give its size, so that it is read to its end and no further, and its date.
    const struct stat status = source.details();
    const uint64_t size = status.st_size;
    Replacement replacement(*this, to);
    readInRuns(source, size, [&](std::string_view bytes) { replacement.append(bytes); });
    replacement.flush();

    // Some shares keep neither dates nor permissions; the copy is good all the same.
    attempt([&] { replacement.file_.setLastWritten(status.st_mtim); });
    if (status.st_mode & S_IXUSR)
        attempt([&] { replacement.makeExecutable(); });
    replacement.commit();
}

void FileSystem::copyToNew(std::string_view from, std::string_view to) const {
    const File source = open(from, Access::Read);
    const struct stat status = source.details();
    const std::string host = hostPath(to);
    const int descriptor = calls_->open(host.c_str(), O_RDWR | O_CREAT | O_EXCL);
    if (descriptor < 0)
        throw fileError("create", to, descriptor);
    noteChange(host, true);
    File copy(*calls_, descriptor, fullPath(to));
    try {
        uint64_t written = 0;
        readInRuns(source, status.st_size, [&](std::string_view bytes) {
            copy.write(written, bytes);
            written += bytes.size();
        });
        attempt([&] { copy.setLastWritten(status.st_mtim); });
        if (status.st_mode & S_IXUSR)
            attempt([&] { copy.makeExecutable(); });
        copy.sync();
    } catch (const Error&) {
        copy = {};
        if (calls_->remove(host.c_str()) == 0)
            noteChange(host, false);
        throw;
    }
}

void FileSystem::makeFolder(std::string_view folder) const {
    const std::string full = fullPath(std::string(folder) + '\\');
    // Most often the folder is there, or only its last level is missing: the levels above are looked at only
    // when it cannot be made.
    if (full.size() <= 3)
        return;
    std::string host;
    if (const std::optional<FileInfo> found = info(full, host); found && found->isFolder)
        return;
    int result = calls_->makeFolder(host.c_str());
    // A level above that is missing is made, and one that is no folder is reported, there.
    if (result == -ENOENT || result == -ENOTDIR) {
        makeFolder(full.substr(0, full.rfind('\\', full.size() - 2) + 1));
        host = hostPath(full);
        result = calls_->makeFolder(host.c_str());
    }
    if (result < 0 && !folderExists(full))
        throw fileError("make the folder", full, result);
    noteChange(host, true);
    if (result == 0)
        keepMadeFolder(host);
}

KeptNames::KeptNames(const FileSystem& files, std::initializer_list<std::string_view> folders,
                     std::function<bool(std::string_view name)> ours)
    : files_(files) {
    ++files.keepers_;
    for (std::string_view folder : folders) {
        // A folder spelt as given needs no look of its own before its listing's.
        std::string host = files.speltHostPath(files.fullPath(folder));
        files.listingOf(host);
        if (!files.listings_.contains(host)) {
            host = files.hostPath(folder);
            files.listingOf(host);
        }
        if (const auto listed = files.listings_.find(host); listed != files.listings_.end()) {
            listed->second.isKept = true;
            listed->second.isOurs = ours;
        }
    }
}

KeptNames::~KeptNames() {
    --files_.keepers_;
    std::erase_if(files_.listings_, [](const auto& listing) { return listing.second.isKept; });
}

File FileSystem::claim(const std::string& hostFile, std::string_view path) const {
    struct stat details {};
    if (calls_->details(hostFile.c_str(), false, details) < 0)
        return {};
    return claim(hostFile, path, details);
}

File FileSystem::claim(const std::string& hostFile, std::string_view path, const struct stat& details) const {
    if (!S_ISREG(details.st_mode))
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
    walkUp(*calls_, hostFolder,
           [&](const std::string& entry, const struct stat& details) { claim(entry, path, details); });
}

void FileSystem::move(std::string_view from, std::string_view to) const {
    const std::string source = hostPath(from), target = hostPath(to);
    refuseHeldBelow(source, from);
    const File replaced = source == target ? File() : claim(target, to);
    moveHeld(from, to);
}

void FileSystem::moveHeld(std::string_view from, std::string_view to) const {
    const std::string source = hostPath(from);
    std::optional<struct stat> spelt;
    std::string target = hostPath(to, spelt);
    // A target found in no spelling a moment ago is no folder, and one found as spelt is known unless a link.
    const auto isFolder = [&] {
        if (!spelt && target == speltHostPath(fullPath(to)))
            return false;
        struct stat status {};
        if (spelt)
            status = *spelt;
        if (!spelt || S_ISLNK(status.st_mode))
            return calls_->details(target.c_str(), true, status) == 0 && S_ISDIR(status.st_mode);
        return S_ISDIR(status.st_mode);
    };
    const bool taken = source != target && isFolder();
    // A new spelling of the same name is a rename too.
    if (std::string name = fullPath(to); source == target && name.size() > 3) {
        if (name.ends_with('\\'))
            name.pop_back();
        target = source.substr(0, source.rfind('/') + 1) + toUtf8(name.substr(name.rfind('\\') + 1));
    }
    ++renamings_;
    const int result = taken ? -EEXIST : calls_->rename(source.c_str(), target.c_str());
    if (result < 0)
        throw fileError("move " + std::string(from) + " to", to, result);
    // A folder whose names are kept keeps them where it goes.
    auto moved = listings_.extract(source);
    forgetListingsBelow(source);
    noteChange(source, false);
    noteChange(target, true);
    if (moved && moved.mapped().isKept) {
        moved.key() = target;
        listings_.insert(std::move(moved));
    }
}

void FileSystem::erase(std::string_view path) const {
    std::optional<struct stat> spelt;
    const std::string host = hostPath(path, spelt);
    // The look-up of the name gave its details, or found it in no spelling a moment ago.
    struct stat status {};
    const bool isMissing =
        !spelt && (host == speltHostPath(fullPath(path)) || calls_->details(host.c_str(), false, status) < 0);
    if (spelt)
        status = *spelt;
    struct stat led {};
    if (!isMissing &&
        (S_ISDIR(status.st_mode) ||
         (S_ISLNK(status.st_mode) && calls_->details(host.c_str(), true, led) == 0 && S_ISDIR(led.st_mode))))
        throw fileError("erase", path, -EISDIR);
    const File claimed = isMissing ? File() : claim(host, path, status);
    ++renamings_;
    const int result = calls_->remove(host.c_str());
    if (result < 0 && result != -ENOENT)
        throw fileError("erase", path, result);
    noteChange(host, false);
}

void FileSystem::eraseHeld(std::string_view path) const {
    const std::string host = hostPath(path);
    ++renamings_;
    if (const int result = calls_->remove(host.c_str()); result < 0 && result != -ENOENT)
        throw fileError("erase", path, result);
    noteChange(host, false);
}

void FileSystem::eraseFolder(std::string_view folder) const {
    if (!folderExists(folder))
        return;
    if (fullPath(folder).size() <= 3)
        throw fileError("erase", folder, -EPERM);
    const std::string host = hostPath(folder);
    refuseHeldBelow(host, folder);
    ++renamings_;
    forgetListingsBelow(host);
    walkUp(*calls_, host, [&](const std::string& entry, const struct stat&) {
        if (const int result = calls_->remove(entry.c_str()); result < 0)
            throw fileError("erase", folder, result);
    });
    forgetListingsBelow(host);
    noteChange(host, false);
}

} // namespace korlith::os
