#pragma once

#include "platform/os/file_system.h"

#include <functional>
#include <string>
#include <vector>

namespace korlith::test {

/// A forked copy of the test that runs one function. It inherits open files and their locks, so start it
/// before opening what it should compete for. It is killed if still running when this is destroyed.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& work);
    ChildProcess(ChildProcess&& other) noexcept;
    ~ChildProcess();

    /// 0 when the function returned, 1 when it threw or an expectation failed, 128 + signal when killed.
    int wait();
    /// Kills it if it still runs, and answers as wait() does.
    int kill();

private:
    int process_;
};

struct CommandResult {
    int status = 0;
    /// Standard output and standard error together.
    std::string output;
};

/// Runs a program found on the PATH to its end.
CommandResult runCommand(const std::vector<std::string>& command);
/// What a script prints when run by the system's Python; an exception when it fails.
std::string runPython(const std::string& script, const std::vector<std::string>& arguments = {});
/// Whether the file is there within that many seconds, as another process makes it.
bool awaitFile(const os::FileSystem& files, std::string_view path, int seconds = 15);

} // namespace korlith::test
