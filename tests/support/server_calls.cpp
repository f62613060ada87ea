#include "support/server_calls.h"

namespace korlith::test {

void ServerCalls::addServerFolder(std::string hostFolder) {
    while (hostFolder.ends_with('/'))
        hostFolder.pop_back();
    folders_.push_back(std::move(hostFolder));
}

bool ServerCalls::onServer(std::string_view path) const {
    for (const std::string& folder : folders_) {
        if (path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/'))
            return true;
    }
    return false;
}

void ServerCalls::note(bool onServer, uint64_t bytes, uint64_t roundTrips) {
    if (!onServer)
        return;
    count_.roundTrips += roundTrips;
    count_.bytes += bytes;
}

int ServerCalls::open(const char* path, int flags) {
    const int descriptor = SystemCalls::open(path, flags);
    note(onServer(path));
    if (descriptor >= 0 && onServer(path))
        served_.insert(descriptor);
    return descriptor;
}

int64_t ServerCalls::read(int descriptor, void* bytes, size_t size, uint64_t offset) {
    const int64_t result = SystemCalls::read(descriptor, bytes, size, offset);
    note(onServer(descriptor), std::max<int64_t>(result, 0));
    return result;
}

int64_t ServerCalls::write(int descriptor, const void* bytes, size_t size, uint64_t offset) {
    note(onServer(descriptor), size);
    return SystemCalls::write(descriptor, bytes, size, offset);
}

int ServerCalls::truncate(int descriptor, uint64_t size) {
    note(onServer(descriptor));
    return SystemCalls::truncate(descriptor, size);
}

int ServerCalls::sync(int descriptor) {
    note(onServer(descriptor));
    return SystemCalls::sync(descriptor);
}

int ServerCalls::changeMode(int descriptor, unsigned mode) {
    note(onServer(descriptor));
    return SystemCalls::changeMode(descriptor, mode);
}

int ServerCalls::setLastWritten(int descriptor, timespec when) {
    note(onServer(descriptor));
    return SystemCalls::setLastWritten(descriptor, when);
}

int ServerCalls::lock(int descriptor, os::LockKind kind, uint64_t offset, uint64_t size) {
    note(onServer(descriptor));
    return SystemCalls::lock(descriptor, kind, offset, size);
}

int ServerCalls::rename(const char* from, const char* to) {
    note(onServer(from) || onServer(to));
    return SystemCalls::rename(from, to);
}

int ServerCalls::remove(const char* path) {
    note(onServer(path));
    return SystemCalls::remove(path);
}

int ServerCalls::makeFolder(const char* path) {
    note(onServer(path));
    return SystemCalls::makeFolder(path);
}

void ServerCalls::close(int descriptor) {
    note(served_.erase(descriptor) > 0);
    SystemCalls::close(descriptor);
}

int ServerCalls::details(const char* path, bool followLinks, struct stat& details) {
    note(onServer(path));
    return SystemCalls::details(path, followLinks, details);
}

int ServerCalls::details(int descriptor, struct stat& details) {
    note(onServer(descriptor));
    return SystemCalls::details(descriptor, details);
}

int ServerCalls::listFolder(const char* path, bool withDetails, std::vector<os::FolderEntry>& entries) {
    const int result = SystemCalls::listFolder(path, withDetails, entries);
    // Each entry comes with its details, whether or not they are wanted.
    uint64_t bytes = 0;
    for (const os::FolderEntry& entry : entries)
        bytes += entry.name.size() + 100;
    note(onServer(path), bytes, 1 + entries.size() / entriesPerReply);
    return result;
}

std::string ServerCalls::resolved(const char* path) {
    note(onServer(path));
    return SystemCalls::resolved(path);
}

} // namespace korlith::test
