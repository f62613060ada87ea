#pragma once

#include "platform/os/system_calls.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace korlith::test {

/// System calls that count those which would travel to a file server if some host folders lay on one: every
/// call on a file or folder below them, the folders included.
class ServerCalls : public os::SystemCalls {
public:
    /// A folder reply carries so many entries with their details.
    static constexpr size_t entriesPerReply = 512;

    struct Count {
        uint64_t roundTrips = 0;
        /// Read, written or listed.
        uint64_t bytes = 0;
    };

    void addServerFolder(std::string hostFolder);
    Count count() const { return count_; }
    /// Writes a line for each counted call to `path` from now on (its kind, file, offset and size), to find
    /// where the round trips of a task go.
    /// Each line begins with the round trips counted so far.
    void traceTo(const std::string& path);
    /// Marks in the trace where a measure began or ended.
    void traceMoment();

    /// Has the programs that this process starts from now on count their calls on the same folders, where
    /// they are built to (reportToParent()), and report them in `hostFolder`; addChildren() takes them in.
    void countChildren(const std::string& hostFolder);
    /// Adds the calls that the children have reported since, and their lines to the trace.
    void addChildren();
    /// In a program started by one that counts its children: counts as the parent asked, if it did, and
    /// reports to it when this is destroyed.
    void reportToParent();
    ~ServerCalls() override;

    int open(const char* path, int flags) override;
    int64_t read(int descriptor, void* bytes, size_t size, uint64_t offset) override;
    int64_t write(int descriptor, const void* bytes, size_t size, uint64_t offset) override;
    int truncate(int descriptor, uint64_t size) override;
    int sync(int descriptor) override;
    int changeMode(int descriptor, unsigned mode) override;
    int setLastWritten(int descriptor, timespec when) override;
    int lock(int descriptor, os::LockKind kind, uint64_t offset, uint64_t size) override;
    int rename(const char* from, const char* to) override;
    int remove(const char* path) override;
    int makeFolder(const char* path) override;
    void close(int descriptor) override;
    int details(const char* path, bool followLinks, struct stat& details) override;
    int details(int descriptor, struct stat& details) override;
    int listFolder(const char* path, bool withDetails, std::vector<os::FolderEntry>& entries) override;
    std::string resolved(const char* path) override;

private:
    bool onServer(std::string_view path) const;
    bool onServer(int descriptor) const { return served_.contains(descriptor); }
    void note(bool onServer, uint64_t bytes = 0, uint64_t roundTrips = 1);
    void trace(bool onServer, const char* kind, std::string_view file, uint64_t offset = 0,
               uint64_t size = 0);
    void trace(bool onServer, const char* kind, int descriptor, uint64_t offset = 0, uint64_t size = 0);

    std::vector<std::string> folders_;
    /// The open descriptors of files on the server.
    std::unordered_map<int, std::string> served_;
    std::FILE* trace_ = nullptr;
    Count count_;
    /// Where the children's reports go, or where this child's goes.
    std::string reports_;
    bool isChild_ = false;
};

} // namespace korlith::test
