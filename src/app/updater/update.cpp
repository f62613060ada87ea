#include "app/updater/update.h"

#include "platform/base/text.h"
#include "platform/os/process.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace korlith::updater {
namespace {

using namespace std::chrono_literals;

constexpr auto longestWait = 30s;
constexpr size_t updateFolderLine = 17;
constexpr char programName[] = "Korlith.EXE";
constexpr char tempFolder[] = "C:\\TEMP\\Korlith\\";

/// The single-instance lock, once it has come free and no copy of the program runs any more: a copy started
/// with -X holds its lock in another folder, but runs the same program file.
os::File awaitEnd(const os::FileSystem& files, const std::string& programFolder) {
    const auto deadline = std::chrono::steady_clock::now() + longestWait;
    os::File lock;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!lock.isOpen()) {
            try {
                lock = files.hold(programFolder + "Korlith.HDL");
            } catch (const os::InUse&) {
            }
        }
        if (lock.isOpen() && !os::isProgramRunning(files, programFolder + programName))
            return lock;
        std::this_thread::sleep_for(20ms);
    }
    throw Error("Korlith is still running.");
}

std::string waitingProgram(const os::FileSystem& files, const std::string& programFolder) {
    const std::vector<std::string> lines = splitLines(files.read(programFolder + "Korlith.INI"));
    const std::string folder = lines.size() < updateFolderLine ? "" : lines[updateFolderLine - 1];
    if (isBlank(folder))
        throw Error("No update folder is set.");
    return (folder == "TEMPDIR" ? tempFolder : folder) + programName;
}

/// The test by which start-up decides to hand over.
bool isNewer(const os::FileSystem& files, const std::string& waiting, const std::string& installed) {
    const std::optional<os::FileInfo> a = files.info(waiting), b = files.info(installed);
    return a && b && std::tie(a->date, a->time) > std::tie(b->date, b->time);
}

/// A copy of a program beside its destination, erased again unless it is put in place.
class StagedProgram {
public:
    StagedProgram(const os::FileSystem& files, const std::string& source, std::string path)
        : files_(files), path_(std::move(path)) {
        files.copy(source, path_);
        // An archive made on another system does not say that the file is a program.
        attempt([&] { files.open(path_, os::Access::Read).makeExecutable(); });
    }
    StagedProgram(const StagedProgram&) = delete;
    ~StagedProgram() {
        attempt([&] { files_.erase(path_); });
    }

    const std::string& path() const { return path_; }
    void replace(const std::string& program) const { files_.move(path_, program); }

private:
    const os::FileSystem& files_;
    std::string path_;
};

void replaceAndStart(const os::FileSystem& files, const std::string& programFolder) {
    os::File lock = awaitEnd(files, programFolder);
    const std::string program = programFolder + programName;
    const std::string waiting = waitingProgram(files, programFolder);
    const StagedProgram newProgram(files, waiting, programFolder + "Korlith.NEW");
    if (isNewer(files, waiting, newProgram.path()))
        throw Error("The date of " + waiting + " cannot be kept in " + programFolder);
    const StagedProgram oldProgram(files, program, programFolder + "Korlith.OLD");

    newProgram.replace(program);
    lock = {};
    try {
        os::startProgram(files, program);
    } catch (const Error&) {
        oldProgram.replace(program);
        throw Error(waiting + " is not a program that runs on this workstation.");
    }
}

} // namespace

bool update(const os::FileSystem& files, const std::string& programFolder) {
    const std::string report = programFolder + "Korlith.ERR";
    const bool failedBefore = files.fileExists(report);
    try {
        files.erase(report);
        replaceAndStart(files, programFolder);
        return true;
    } catch (const Error& error) {
        const std::string reason = std::string("Korlith could not be updated.") + CRLF + error.what();
        std::cerr << toUtf8(reason) << '\n';
        files.write(report, reason);
    }
    if (!failedBefore)
        os::startProgram(files, programFolder + programName);
    return false;
}

} // namespace korlith::updater
