/*
 * Starts other programs on the host and answers questions about this process and its system.
 * Whether a program is started, run to its end or opened through the desktop, the path is the
 * same: an argument list is built in the host's spelling, spawn() turns it into a child process,
 * and exitStatusOf() collects that child. The ways differ in who waits: a detached thread for a
 * program left to run, the caller itself for one whose output is relayed. A failed start is thrown
 * before there is a child to collect.
 */
#include "platform/os/process.h"

#include "platform/base/text.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace korlith::os {
namespace {

// The pointers lead into the strings' own buffers, so `texts` must outlive the result and stay
// unchanged. The null at the end is how the spawn call finds where the list stops.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> environmentFor(const FileSystem& files) {
    // This home goes in first and an inherited KORLITH_HOME is dropped below, so the child finds
    // exactly one.
    std::vector<std::string> variables{"KORLITH_HOME=" + files.hostHome()};
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("KORLITH_HOME="))
            variables.emplace_back(*variable);
    }
    return variables;
}

/// Starts a host command that prints to `output`, or where this process does when that is negative.
pid_t spawn(const FileSystem& files, std::vector<std::string> command, std::string_view name,
            int output = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without a host folder for the current one, the child simply starts in this process's working
    // directory.
    if (const std::optional<std::string> folder = files.hostFolder(files.currentFolder()))
        posix_spawn_file_actions_addchdir_np(&actions, folder->c_str());
    // The child reads an end of file at once instead of taking input meant for this program.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    }
    std::vector<std::string> environment = environmentFor(files);
    pid_t child = 0;
    // A name without a slash, such as xdg-open, is looked up on PATH. The error number is
    // returned, not left in errno, and is positive, hence the minus for fileError().
    const int failure = posix_spawnp(&child, command.front().c_str(), &actions, nullptr,
                                     pointersTo(command).data(), pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure)
        throw fileError("start", name, -failure);
    return child;
}

std::vector<std::string> hostCommand(const FileSystem& files, std::string_view program,
                                     const std::vector<std::string>& arguments) {
    std::vector<std::string> command{files.hostPath(program)};
    for (const std::string& argument : arguments)
        command.push_back(toUtf8(argument));
    return command;
}

// Returns only at end of file, which comes once no process holds the writing end any more.
void relayOutput(int pipe, const std::function<void(std::string_view)>& output) {
    constexpr int quietMilliseconds = 50;
    char buffer[4096];
    for (pollfd waiting{pipe, POLLIN, 0};;) {
        // A quiet spell and a failed read both become -1, which reaches `output` as an empty text.
        // A closed pipe also wakes the poll, and the read then gives 0.
        const ssize_t size =
            ::poll(&waiting, 1, quietMilliseconds) > 0 ? ::read(pipe, buffer, sizeof buffer) : -1;
        if (size == 0)
            return;
        const std::string_view printed(buffer, std::max<ssize_t>(size, 0));
        output(fromUtf8(printed).value_or(std::string(printed)));
    }
}

// Waits for the child and may be called once per child, since its number is free for reuse
// afterwards. An exit with 3 gives 3; an end by SIGTERM, signal 15, gives 143.
int exitStatusOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

/// Collects the exit of a program that was left to run, so that it does not linger until this one ends.
void leaveToRun(pid_t child) {
    std::thread([child] { exitStatusOf(child); }).detach();
}

} // namespace

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return fromUtf8(value ? value : "").value_or("");
}

std::string systemDescription() {
    utsname system{};
    ::uname(&system);
    const std::string_view release = system.release;
    // A release such as 6.8.0-45-generic is shown as 6.8.0; one without a hyphen stays whole.
    return std::string(system.sysname) + " " + std::string(release.substr(0, release.find('-')));
}

std::string hostProgramPath() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

std::string hostStartingFolder() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

// Compares device and inode, not paths, so a program reached through a link or another spelling
// still matches.
bool isProgramRunning(const FileSystem& files, std::string_view program) {
    struct stat wanted {};
    if (::stat(files.hostPath(program).c_str(), &wanted) != 0)
        return false;
    const std::string self = std::to_string(::getpid());
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string number = entry.path().filename();
        // Processes are the entries named by digits alone; this also passes over "self", which
        // would lead back to this process.
        if (number == self || number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // The link leads to the file that the process runs, even once that has been replaced or erased.
        struct stat running {};
        if (::stat((entry.path() / "exe").c_str(), &running) == 0 && running.st_dev == wanted.st_dev &&
            running.st_ino == wanted.st_ino)
            return true;
    }
    return false;
}

void startProgram(const FileSystem& files, std::string_view program,
                  const std::vector<std::string>& arguments) {
    leaveToRun(spawn(files, hostCommand(files, program, arguments), program));
}

int runProgram(const FileSystem& files, std::string_view program, const std::vector<std::string>& arguments,
               const std::function<void(std::string_view)>& output) {
    int ends[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile, which would hold the
    // pipe open. The child's copies made by dup2 are not affected.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw fileError("start", program, -errno);
    const File reading(SystemCalls::native(), ends[0], "");
    File writing(SystemCalls::native(), ends[1], "");
    const pid_t child = spawn(files, hostCommand(files, program, arguments), program, ends[1]);
    // This process must give up its own writing end, or relayOutput() would never see the end of
    // file.
    writing = {};
    // `output` may throw, for instance to stop the program; the child is then ended and collected
    // before the exception goes on.
    try {
        relayOutput(ends[0], output);
    } catch (...) {
        ::kill(child, SIGTERM);
        exitStatusOf(child);
        throw;
    }
    return exitStatusOf(child);
}

bool isWebAddress(std::string_view text) {
    const std::string start = lower(text.substr(0, 8));
    return start.starts_with("http://") || start.starts_with("https://");
}

void openWithDesktop(const FileSystem& files, std::string_view fileOrAddress) {
    std::string subject;
    if (isWebAddress(fileOrAddress)) {
        // The desktop knows a scheme only in lower case.
        const size_t colon = fileOrAddress.find(':');
        subject = lower(fileOrAddress.substr(0, colon)) + toUtf8(fileOrAddress.substr(colon));
    } else {
        subject = files.hostPath(fileOrAddress);
    }
    const char* opener = std::getenv("KORLITH_OPENER");
    leaveToRun(spawn(files, {opener && *opener ? opener : "xdg-open", subject}, fileOrAddress));
}

} // namespace korlith::os
