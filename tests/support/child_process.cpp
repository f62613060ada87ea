/*
 * Runs test work in other processes: a function in a forked copy of the test, or a program whose
 * output is collected through a pipe. runPython() builds on runCommand(), which builds on
 * ChildProcess, and a failure in the child travels back as an exit status. A process_ of 0 means
 * there is no child left to wait for or kill.
 */
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace korlith::test {

ChildProcess::ChildProcess(const std::function<void()>& work) {
    // Text still buffered here would be copied by the fork and written twice, as the child flushes
    // its streams too.
    std::fflush(nullptr);
    process_ = fork();
    if (process_ < 0)
        throw std::runtime_error("Cannot fork");
    if (process_ > 0)
        return;
    // Has the kernel kill the child if the test dies first and its destructor cannot run.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    bool failed = true;
    try {
        work();
        failed = testing::Test::HasFailure();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The child process failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "The child process ended early\n");
    }
    std::fflush(nullptr);
    // Leaves without running the destructors and exit handlers that the child copied from the
    // test. The status is 0 or 1.
    _exit(failed);
}

// The source is left with 0, so only one object waits for or kills the child.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept : process_(std::exchange(other.process_, 0)) {}

ChildProcess::~ChildProcess() {
    kill();
}

int ChildProcess::wait() {
    int status = 0;
    if (process_ > 0)
        waitpid(std::exchange(process_, 0), &status, 0);
    // With no child left the status stays 0, so a second wait() answers 0. A child killed by
    // SIGKILL, signal 9, gives 128 + 9 = 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int ChildProcess::kill() {
    if (process_ > 0)
        ::kill(process_, SIGKILL);
    return wait();
}

CommandResult runCommand(const std::vector<std::string>& command) {
    // The pointers refer to the strings in command, which must stay unchanged until execvp() has
    // run; that call needs the null pointer at the end.
    std::vector<char*> words;
    for (const std::string& word : command)
        words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("Cannot make a pipe");
    ChildProcess child([&] {
        // The copies made by dup2() stay open across execvp(), while O_CLOEXEC closes the pipe's
        // own two ends.
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        execvp(words[0], words.data());
        // execvp() returns only when it fails. The message goes to standard error, by now the
        // pipe, so it ends up in the result's output with status 1.
        throw std::runtime_error("Cannot run " + command[0]);
    });
    // While the test held this end open, the read below would never see the end of the output.
    close(ends[1]);

    CommandResult result;
    char buffer[4096];
    // Reads to the end before waiting: a child that has filled the pipe blocks until someone
    // reads, so waiting first could hang both.
    for (ssize_t size; (size = read(ends[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, size);
    close(ends[0]);
    result.status = child.wait();
    return result;
}

std::string runPython(const std::string& script, const std::vector<std::string>& arguments) {
    // Debian's modules are installed for this interpreter, whichever comes first on the PATH.
    std::vector<std::string> command{"/usr/bin/python3", "-c", script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const CommandResult result = runCommand(command);
    if (result.status != 0)
        throw std::runtime_error("Python failed:\n" + result.output);
    return result.output;
}

bool awaitFile(const os::FileSystem& files, std::string_view path, int seconds) {
    // A hundred looks a second, 10 ms apart: 15 seconds make 1500. The look after the loop covers
    // the last pause.
    for (int look = 0; look < seconds * 100; ++look) {
        if (files.fileExists(path))
            return true;
        usleep(10'000);
    }
    return files.fileExists(path);
}

} // namespace korlith::test
