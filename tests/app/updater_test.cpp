/*
 * Runs the built updater in a scratch home and checks its exit status, its output and the files it
 * leaves. The fixture lays out an old program, the updater and an INI file that names the update
 * folder; a test then adds a new program, or none, and calls runUpdater. Programs are mostly shell
 * scripts, so the text they echo shows which one the updater started.
 */
#include "platform/base/text.h"
#include "platform/os/process.h"
#include "support/child_process.h"
#include "support/locations.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace korlith::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char program[] = "C:\\Korlith\\Korlith.EXE";
constexpr char report[] = "C:\\Korlith\\Korlith.ERR";
// Both scripts print "program started", so one substring can rule out either of them.
constexpr char oldProgram[] = "#!/bin/sh\necho old program started\n";
constexpr char newProgram[] = "#!/bin/sh\necho new program started\n";

class Updater : public testing::Test {
protected:
    Updater() {
        for (const char* folder : {"C:\\Korlith", "C:\\Updates", "C:\\TEMP\\Korlith"})
            files.makeFolder(folder);
        files.copy(buildPath("support_programs/KorlithUpdater.EXE"), "C:\\Korlith\\KorlithUpdater.EXE");
        files.write(program, oldProgram);
        // The script was written as plain data and cannot be started until it is marked
        // executable.
        files.open(program, os::Access::Read).makeExecutable();
        setUpdateFolder("C:\\Updates\\");
    }

    void setUpdateFolder(const std::string& folder) {
        // The folder goes on the seventeenth of nineteen lines (index 16); the others stay empty.
        std::vector<std::string> lines(19);
        lines[16] = folder;
        files.write("C:\\Korlith\\Korlith.INI", join(lines, CRLF));
    }

    /// Returns once the program that the updater starts has ended too, since it prints to the same place.
    int runUpdater(const std::function<void()>& meanwhile = [] {}) {
        // A test that runs the updater twice must judge the second run by its own text.
        output.clear();
        return os::runProgram(files, "C:\\Korlith\\KorlithUpdater.EXE", {}, [&](std::string_view text) {
            output += text;
            meanwhile();
        });
    }

    ScratchHome home;
    os::FileSystem& files = home.files;
    std::string output;
};

TEST_F(Updater, WaitsForTheProgramToEndThenReplacesAndStartsIt) {
    files.write("C:\\Updates\\Korlith.exe", newProgram);
    runCommand({"touch", "-d", "2037-01-02 03:04:05", files.hostPath("C:\\Updates\\Korlith.exe")});
    os::File running = files.hold("C:\\Korlith\\Korlith.HDL");

    int quietSpells = 0;
    const int status = runUpdater([&] {
        // The lock is let go on the fifth call, after a look that the old program is still
        // untouched. Were the callback never called five times, the isOpen check below would fail.
        if (++quietSpells != 5)
            return;
        EXPECT_EQ(files.read(program), oldProgram);
        running = {};
    });

    EXPECT_EQ(status, 0);
    EXPECT_FALSE(running.isOpen());
    EXPECT_EQ(output, "new program started\n");
    const os::FileInfo installed = files.info(program).value();
    EXPECT_EQ(installed.name, "Korlith.EXE");
    EXPECT_EQ(installed.date.key() + installed.time, "2037010203:04:05") << "or it would be updated again";
    // The four are Korlith.EXE, KorlithUpdater.EXE, Korlith.INI and Korlith.HDL, so neither a
    // report nor a spare copy may be left.
    EXPECT_EQ(files.list("C:\\Korlith").size(), 4u) << "two programs, the configuration and the lock";
}

TEST_F(Updater, WaitsForACopyOfTheProgramThatKeepsItsLockInAnotherFolder) {
    // A shell stands in for the program file, so that a copy of it can run a while: it leaves a mark when it
    // ends, and the new program says whether that mark was there when it started.
    files.copy(files.fromHostPath("/bin/sh"), program);
    files.open(program, os::Access::Read).makeExecutable();
    files.write("C:\\Updates\\Korlith.exe",
                "#!/bin/sh\ntest -f ended && echo new program started after the copy\n");
    runCommand({"touch", "-d", "2037-01-02 03:04:05", files.hostPath("C:\\Updates\\Korlith.exe")});
    files.setCurrentFolder("C:\\Korlith\\");
    // The shell takes the argument after its command string as $0, so the lock switch does not
    // change what it runs. The mark lands in the current folder, set just before.
    os::startProgram(files, program, {"-c", "sleep 0.5; touch ended", "-XC:\\LOCKS\\"});
    for (int look = 0; look < 100 && !os::isProgramRunning(files, program); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(os::isProgramRunning(files, program));

    EXPECT_EQ(runUpdater(), 0);
    EXPECT_EQ(output, "new program started after the copy\n");
}

TEST_F(Updater, TakesTheProgramFromTheTempFolderAfterAnOnlineUpdate) {
    setUpdateFolder("TEMPDIR");
    files.write("C:\\TEMP\\Korlith\\Korlith.exe", newProgram);
    // A report from an earlier failure has to be gone after a run that succeeds.
    files.write(report, "An earlier failure");

    EXPECT_EQ(runUpdater(), 0);
    EXPECT_EQ(output, "new program started\n");
    EXPECT_FALSE(files.fileExists(report));
}

TEST_F(Updater, GoesBackToTheOldProgramWhenTheNewOneDoesNotRun) {
    // This text has no interpreter line and is no binary, so the system cannot run it. Status 1
    // reports the failure even though the old program was put back and started.
    files.write("C:\\Updates\\Korlith.exe", "no program");

    EXPECT_EQ(runUpdater(), 1);
    EXPECT_THAT(output, HasSubstr("old program started"));
    EXPECT_EQ(files.read(program), oldProgram);
    EXPECT_THAT(files.read(report), HasSubstr("is not a program"));
}

// C:\Updates stays empty here. The first run starts the old program, which ends at once; the
// second must not start it again.
TEST_F(Updater, DoesNotStartAgainAProgramThatHandsStraightBack) {
    EXPECT_EQ(runUpdater(), 1);
    EXPECT_THAT(output, HasSubstr("old program started"));

    EXPECT_EQ(runUpdater(), 1);
    EXPECT_THAT(output, Not(HasSubstr("program started")));
    EXPECT_THAT(files.read(report), HasSubstr("C:\\Updates\\Korlith.EXE"));
}

} // namespace
} // namespace korlith::test
