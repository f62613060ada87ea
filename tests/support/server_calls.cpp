#include "support/server_calls.h"

#include "platform/base/text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace korlith::test {
namespace {

// How a parent tells the programs it starts what to count and where to report it.
constexpr char foldersVariable[] = "KORLITH_SERVER_FOLDERS";
constexpr char reportsVariable[] = "KORLITH_SERVER_REPORTS";
/// A child's report: its lines of the trace, then "<round trips> total <bytes>".
constexpr char reportEnding[] = ".calls";

} // namespace

ServerCalls::~ServerCalls() {
    if (isChild_ && trace_) {
        std::fprintf(trace_, "%llu total %llu\n", static_cast<unsigned long long>(count_.roundTrips),
                     static_cast<unsigned long long>(count_.bytes));
        std::fclose(trace_);
        // Only a whole report bears the name that the parent looks for.
        std::filesystem::rename(reports_ + ".part", reports_ + reportEnding);
    } else if (trace_) {
        std::fclose(trace_);
    }
}

void ServerCalls::countChildren(const std::string& hostFolder) {
    reports_ = hostFolder;
    std::filesystem::create_directories(reports_);
    ::setenv(foldersVariable, join(folders_, "\n").c_str(), 1);
    ::setenv(reportsVariable, reports_.c_str(), 1);
}

void ServerCalls::reportToParent() {
    const char* reports = std::getenv(reportsVariable);
    const char* folders = std::getenv(foldersVariable);
    if (!reports || !*reports || !folders)
        return;
    for (const std::string& folder : split(folders, '\n'))
        if (!folder.empty())
            addServerFolder(folder);
    isChild_ = true;
    reports_ = std::string(reports) + '/' + std::to_string(::getpid());
    trace_ = std::fopen((reports_ + ".part").c_str(), "w");
}

void ServerCalls::addChildren() {
    if (reports_.empty() || isChild_)
        return;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(reports_))
        if (entry.path().extension() == reportEnding)
            found.push_back(entry.path());
    std::ranges::sort(found);
    for (const std::filesystem::path& report : found) {
        std::ifstream lines(report);
        Count child;
        for (std::string line; std::getline(lines, line);) {
            const size_t space = line.find(' ');
            const uint64_t before = std::stoull(line.substr(0, space));
            if (line.substr(space + 1).starts_with("total ")) {
                child = {before, std::stoull(line.substr(space + 7))};
            } else if (trace_) {
                std::fprintf(trace_, "%llu %s\n", static_cast<unsigned long long>(count_.roundTrips + before),
                             line.substr(space + 1).c_str());
            }
        }
        count_.roundTrips += child.roundTrips;
        count_.bytes += child.bytes;
        std::filesystem::remove(report);
    }
}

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

void ServerCalls::traceTo(const std::string& path) {
    addChildren();
    if (trace_)
        std::fclose(trace_);
    trace_ = std::fopen(path.c_str(), "w");
}

void ServerCalls::trace(bool onServer, const char* kind, std::string_view file, uint64_t offset,
                        uint64_t size) {
    if (onServer && trace_)
        std::fprintf(trace_, "%llu %s %.*s %llu %llu\n", static_cast<unsigned long long>(count_.roundTrips),
                     kind, static_cast<int>(file.size()), file.data(),
                     static_cast<unsigned long long>(offset), static_cast<unsigned long long>(size));
}

void ServerCalls::traceMoment() {
    if (trace_)
        std::fprintf(trace_, "%llu moment\n", static_cast<unsigned long long>(count_.roundTrips));
}

void ServerCalls::trace(bool onServer, const char* kind, int descriptor, uint64_t offset, uint64_t size) {
    if (!onServer || !trace_)
        return;
    const auto served = served_.find(descriptor);
    trace(true, kind, served == served_.end() ? std::string_view("?") : std::string_view(served->second),
          offset, size);
}

void ServerCalls::note(bool onServer, uint64_t bytes, uint64_t roundTrips) {
    if (!onServer)
        return;
    count_.roundTrips += roundTrips;
    count_.bytes += bytes;
}

int ServerCalls::open(const char* path, int flags) {
    // Here a program that has just ended is taken in before the next calls of its parent.
    addChildren();
    const int descriptor = SystemCalls::open(path, flags);
    note(onServer(path));
    trace(onServer(path), "open", path);
    if (descriptor >= 0 && onServer(path))
        served_[descriptor] = path;
    return descriptor;
}

int64_t ServerCalls::read(int descriptor, void* bytes, size_t size, uint64_t offset) {
    const int64_t result = SystemCalls::read(descriptor, bytes, size, offset);
    note(onServer(descriptor), std::max<int64_t>(result, 0));
    trace(onServer(descriptor), "read", descriptor, offset, size);
    return result;
}

int64_t ServerCalls::write(int descriptor, const void* bytes, size_t size, uint64_t offset) {
    note(onServer(descriptor), size);
    trace(onServer(descriptor), "write", descriptor, offset, size);
    return SystemCalls::write(descriptor, bytes, size, offset);
}

int ServerCalls::truncate(int descriptor, uint64_t size) {
    note(onServer(descriptor));
    trace(onServer(descriptor), "truncate", descriptor, size);
    return SystemCalls::truncate(descriptor, size);
}

int ServerCalls::sync(int descriptor) {
    note(onServer(descriptor));
    trace(onServer(descriptor), "sync", descriptor);
    return SystemCalls::sync(descriptor);
}

int ServerCalls::changeMode(int descriptor, unsigned mode) {
    note(onServer(descriptor));
    trace(onServer(descriptor), "mode", descriptor);
    return SystemCalls::changeMode(descriptor, mode);
}

int ServerCalls::setLastWritten(int descriptor, timespec when) {
    note(onServer(descriptor));
    trace(onServer(descriptor), "dated", descriptor);
    return SystemCalls::setLastWritten(descriptor, when);
}

int ServerCalls::lock(int descriptor, os::LockKind kind, uint64_t offset, uint64_t size) {
    note(onServer(descriptor));
    trace(onServer(descriptor), kind == os::LockKind::None ? "unlock" : "lock", descriptor, offset, size);
    return SystemCalls::lock(descriptor, kind, offset, size);
}

int ServerCalls::rename(const char* from, const char* to) {
    note(onServer(from) || onServer(to));
    trace(onServer(from) || onServer(to), "rename", to);
    return SystemCalls::rename(from, to);
}

int ServerCalls::remove(const char* path) {
    note(onServer(path));
    trace(onServer(path), "remove", path);
    return SystemCalls::remove(path);
}

int ServerCalls::makeFolder(const char* path) {
    note(onServer(path));
    trace(onServer(path), "folder", path);
    return SystemCalls::makeFolder(path);
}

void ServerCalls::close(int descriptor) {
    trace(onServer(descriptor), "close", descriptor);
    note(served_.erase(descriptor) > 0);
    SystemCalls::close(descriptor);
}

int ServerCalls::details(const char* path, bool followLinks, struct stat& details) {
    note(onServer(path));
    trace(onServer(path), "details", path);
    return SystemCalls::details(path, followLinks, details);
}

int ServerCalls::details(int descriptor, struct stat& details) {
    note(onServer(descriptor));
    trace(onServer(descriptor), "details", descriptor);
    return SystemCalls::details(descriptor, details);
}

int ServerCalls::listFolder(const char* path, bool withDetails, std::vector<os::FolderEntry>& entries) {
    const int result = SystemCalls::listFolder(path, withDetails, entries);
    // Each entry comes with its details, whether or not they are wanted.
    uint64_t bytes = 0;
    for (const os::FolderEntry& entry : entries)
        bytes += entry.name.size() + 100;
    note(onServer(path), bytes, 1 + entries.size() / entriesPerReply);
    trace(onServer(path), "list", path, 0, entries.size());
    return result;
}

std::string ServerCalls::resolved(const char* path) {
    note(onServer(path));
    trace(onServer(path), "resolve", path);
    return SystemCalls::resolved(path);
}

} // namespace korlith::test
