#pragma once

#include "platform/os/system_calls.h"

#include <functional>
#include <string>

namespace korlith::test {

/// System calls that fail on demand. A "change" is a write, truncation, sync, change of permissions or
/// date, rename, removal, or the making of a file or folder.
class FaultyCalls : public os::SystemCalls {
public:
    enum class Fault {
        /// That one change fails.
        Once,
        /// A write stores half of its bytes, and every later change fails: a full disk.
        FromThenOn,
        /// A write stores half of its bytes, and the process dies. For a ChildProcess.
        Death,
    };

    /// Lets `count` changes through and strikes the next. With `pathPart`, only changes to files whose
    /// host path contains it count or fail.
    void failAfter(int count, Fault fault = Fault::FromThenOn, std::string pathPart = {});
    void heal();
    /// While set, every sync fails, and nothing else does.
    bool syncsFail = false;
    /// Called with the host path before each file is opened, as another program would meet the file then.
    std::function<void(const std::string& path)> beforeOpen;
    /// Called with the host path before each folder is made.
    std::function<void(const std::string& path)> beforeMakeFolder;
    /// Whether the fault has struck since failAfter().
    bool struck() const { return struck_; }

    int open(const char* path, int flags) override;
    int64_t write(int descriptor, const void* bytes, size_t size, uint64_t offset) override;
    int truncate(int descriptor, uint64_t size) override;
    int sync(int descriptor) override;
    int changeMode(int descriptor, unsigned mode) override;
    int setLastWritten(int descriptor, timespec when) override;
    int rename(const char* from, const char* to) override;
    int remove(const char* path) override;
    int makeFolder(const char* path) override;

private:
    bool fails(const std::string& path);
    bool fails(int descriptor);
    int failure() const;

    bool armed_ = false;
    bool struck_ = false;
    int remaining_ = 0;
    Fault fault_ = Fault::Once;
    std::string pathPart_;
};

} // namespace korlith::test
