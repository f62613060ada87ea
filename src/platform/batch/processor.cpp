/*
 * Runs a batch file line by line: each line is parsed with the words of its own file's call, then
 * handled by its upper-cased command, and a .BAT line leads back to runFile one level deeper. One
 * Processor serves the whole run, so a CD in a called file still holds after that file returns.
 * Failures are thrown as Error, which leaves all nested files at once and is caught in
 * runBatchFile.
 */
#include "platform/batch/processor.h"

#include "platform/base/text.h"
#include "platform/batch/command_line.h"
#include "platform/os/process.h"

namespace korlith::batch {
namespace {

constexpr int deepestCall = 8;

void pause(Console& console) {
    console.write("Press any key to continue . . .\n");
    console.waitForKey();
}

class Processor {
public:
    Processor(const os::FileSystem& files, Console& console) : files_(files), console_(console) {}

    void runFile(const std::string& path, const Words& call) {
        // The first file counts as 1, so eight files may be nested and a ninth is refused.
        if (++depth_ > deepestCall)
            throw Error("The batch file " + path + " calls itself without end.");
        for (const std::string& line : splitLines(files_.read(path)))
            runLine(parseLine(line, call));
        // Not reached when a line throws; the count no longer matters then, as the Error ends the
        // run.
        --depth_;
    }

private:
    void runLine(const CommandLine& line) {
        // Only this copy is upper-cased; callFile and runProgram use the name as written.
        const std::string command = upper(line.command);
        if ((command.empty() && line.arguments.empty()) || command == "REM")
            return;
        if (command == "ECHO")
            echo(line.rest);
        else if (command == "PAUSE")
            pause(console_);
        else if (command == "COPY")
            copy(line.arguments);
        else if (command == "CD")
            files_.setCurrentFolder(replaceAll(trim(line.rest), "\"", ""));
        else if (command.size() == 2 && command.ends_with(':'))
            changeDrive(command);
        else if (command.ends_with(".BAT"))
            callFile(line);
        else
            runProgram(line);
    }

    // Commands themselves are never shown, so there is nothing to switch off.
    void echo(const std::string& text) {
        if (!equalsIgnoringCase(trim(text), "OFF"))
            console_.write(text + '\n');
    }

    void copy(const Words& paths) {
        if (paths.size() != 2)
            throw Error("COPY needs the name of a file and the name of its copy.");
        files_.copy(paths[0], paths[1]);
        console_.write("1 file(s) copied.\n");
    }

    // Naming the drive already in use keeps its current folder; from another drive, D: leads to
    // its root, D:\.
    void changeDrive(const std::string& drive) {
        if (!files_.currentFolder().starts_with(drive))
            files_.setCurrentFolder(drive + '\\');
    }

    void callFile(const CommandLine& line) {
        Words call = line.arguments;
        // The name becomes %0, so %1 is the first argument. It also keeps `call` from being empty,
        // so that %1 is replaced by nothing, not left standing, when no argument was given.
        call.insert(call.begin(), line.command);
        runFile(line.command, call);
    }

    void runProgram(const CommandLine& line) {
        if (!files_.fileExists(line.command))
            throw Error('"' + line.command + "\" is not a command, a program or a batch file.");
        const int status = os::runProgram(files_, line.command, line.arguments,
                                          [this](std::string_view text) { console_.write(text); });
        if (status != 0)
            throw Error(line.command + " ended with status " + std::to_string(status) + ".");
    }

    /// A copy, with a current folder of its own.
    os::FileSystem files_;
    Console& console_;
    int depth_ = 0;
};

} // namespace

bool runBatchFile(const os::FileSystem& files, const std::string& path, Console& console) {
    try {
        // With an empty call, %1 stays as written in this first file.
        Processor(files, console).runFile(path, {});
        return true;
    } catch (const Error& error) {
        console.write(std::string(error.what()) + "\n*** Failed ***\n");
    }
    pause(console);
    return false;
}

} // namespace korlith::batch
