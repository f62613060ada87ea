/*
 * Runs batch files against a scratch home and compares everything that they print, in order, with
 * the expected transcript. The tools that the batch files call are small shell scripts stored
 * under .EXE names, which show the arguments and folder they were really given. The tests cover
 * quoting and arguments, calls from one batch file to another, the stop at the first failure, and
 * a copy that breaks off.
 */
#include "platform/batch/processor.h"

#include "platform/base/text.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Takes the place of the screen and keyboard. A wait for a key returns at once but leaves a mark,
// so its place among the output can be checked.
struct Transcript : batch::Console {
    void write(std::string_view more) override { text += more; }
    void waitForKey() override { text += "<key>\n"; }

    std::string text;
};

class BatchFile : public testing::Test {
protected:
    BatchFile() {
        files.makeFolder("C:\\My Tools");
        // The folder name holds a blank, a percent sign with a digit and an ampersand, each of
        // which would change the line if it were expanded or given to a shell.
        files.makeFolder("C:\\100%1 & Co");
        // Each argument is printed in its own brackets, so that empty ones and blanks inside them
        // can be seen, followed by the last part of the folder it runs in.
        writeProgram("C:\\My Tools\\Show.EXE", R"(printf '[%s]' "$@"; echo " in ${PWD##*/}")");
        writeProgram("C:\\My Tools\\Fail.EXE", "echo No room >&2; exit 3");
    }

    // The first line names the shell and the file is marked executable; the host needs both to
    // start the script as a program.
    void writeProgram(const std::string& path, const std::string& script) {
        files.write(path, "#!/bin/sh\n" + script);
        files.open(path, os::Access::Read).makeExecutable();
    }

    // Clears the transcript first, so each run is judged on its own output.
    bool run(const std::vector<std::string>& lines) {
        console.text.clear();
        files.write("C:\\RUN.BAT", join(lines, CRLF));
        return batch::runBatchFile(files, "C:\\RUN.BAT", console);
    }

    ScratchHome home;
    // Refers into the scratch home, which therefore has to be declared before it.
    os::FileSystem& files = home.files;
    Transcript console;
};

TEST_F(BatchFile, RunsItsLinesInOrderAndNeverThroughAShell) {
    files.write("C:\\100%1 & Co\\P1.zip", "archive");
    // The batch file changes to another folder, so this one must be current again when it ends.
    files.setCurrentFolder("Z:\\");

    // The backslash before a closing quote does not escape it, an empty pair of quotes is still an
    // argument, and $HOME;*> arrives as typed. File names match whatever their case: SHOW.EXE
    // finds Show.EXE.
    EXPECT_TRUE(run({"@ECHO OFF", "ECHO ** Zipping Up Data **", "C:", "cd My Tools\\",
                     "\"C:\\My Tools\\SHOW.EXE\" -a \"C:\\100%1 & Co\\\" \"\" $HOME;*>x\xE9", "Pause",
                     R"(COPY "C:\100%1 & Co\P1.ZIP" "C:\P 1.ZIP")", "Echo *** Done ***"}));

    EXPECT_EQ(console.text, "** Zipping Up Data **\n"
                            "[-a][C:\\100%1 & Co\\][][$HOME;*>x\xE9] in My Tools\n"
                            "Press any key to continue . . .\n<key>\n"
                            "1 file(s) copied.\n"
                            "*** Done ***\n");
    EXPECT_EQ(files.read("C:\\P 1.ZIP"), "archive");
    EXPECT_EQ(files.currentFolder(), "Z:\\");
}

TEST_F(BatchFile, CallsAnotherWithItsArgumentsAndCarriesOn) {
    // Arguments arrive without their quotes, so "%3x" can add to the path, and %2 stays one
    // argument despite its blank. The %1 inside the folder's name is not replaced a second time,
    // and the absent %9 adds no argument.
    files.write("C:\\My Tools\\Convert.bat",
                "REM Another tool\n\ncd \"%3\"\n\"C:\\My Tools\\Show.EXE\" %2 \"%3x\" %9\necho %1\n");

    EXPECT_TRUE(run({R"("C:\My Tools\Convert.bat" -a "a b.zip" "C:\100%1 & Co\")", "Echo back"}));
    EXPECT_EQ(console.text, "[a b.zip][C:\\100%1 & Co\\x] in 100%1 & Co\n-a\nback\n");
}

TEST_F(BatchFile, StopsAtTheFirstFailureAndShowsWhy) {
    files.write("C:\\Wrapper.BAT", "\"C:\\My Tools\\Fail.EXE\"\r\nECHO Done");
    // Wrapper.BAT shows a failure passing up through a called file, and RUN.BAT is the very file
    // that run() writes, so that line would call itself without end.
    const std::pair<std::string, std::string> cases[] = {
        {R"("C:\My Tools\Fail.EXE")", "No room\nC:\\My Tools\\Fail.EXE ended with status 3."},
        {"Wrapper.BAT", "status 3"},
        {"RUN.BAT", "calls itself"},
        {"ls", "not a command"},
        {R"("" -a x y)", "not a command"},
        {"COPY Missing.ZIP Copy.ZIP", "Missing.ZIP"},
        {"COPY RUN.BAT", "COPY needs"},
        {R"(COPY RUN.BAT "E:\P1.ZIP")", "E:"},
        {"cd Nowhere", "Nowhere"},
    };
    for (const auto& [line, reason] : cases) {
        EXPECT_FALSE(run({line, "ECHO Done"})) << line;
        // The run must end by waiting for a key, so that the reason stays readable, and the line
        // after the failing one must not have run.
        EXPECT_THAT(console.text, AllOf(HasSubstr(reason), Not(HasSubstr("Done")), EndsWith("<key>\n")));
    }
}

TEST_F(BatchFile, KeepsTheEarlierCopyWhenTheDiscFillsUp) {
    files.write("C:\\P1.ZIP", "new back-up");
    files.write("C:\\My Tools\\P1.ZIP", "last good back-up");
    // The faults are set once both archives are written, so they strike the copy and not the
    // preparation. The old archive must survive a copy that fails on the way.
    home.faults.failAfter(1, FaultyCalls::Fault::FromThenOn, "My Tools");

    EXPECT_FALSE(run({R"(COPY "C:\P1.ZIP" "C:\My Tools\P1.ZIP")"}));
    EXPECT_EQ(files.read("C:\\My Tools\\P1.ZIP"), "last good back-up");
}

} // namespace
} // namespace korlith::test
