/*
 * Runs small shell scripts from a scratch home to check how programs are started and how a file or
 * web address reaches the desktop's opener. Each script echoes or stores its arguments, so a test
 * can compare them with what was passed to runProgram or openWithDesktop. The opener is chosen
 * through an environment variable, which has to be set before the first call and is unset once the
 * cases are done.
 */
#include "platform/base/text.h"
#include "platform/os/process.h"
#include "support/child_process.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace korlith::os {
namespace {

using testing::ElementsAre;

void writeScript(const FileSystem& files, std::string_view path, std::string_view script) {
    files.makeFolder(path.substr(0, path.rfind('\\')));
    Replacement program(files, path);
    program.append("#!/bin/sh\n");
    program.append(script);
    program.makeExecutable();
    program.commit();
}

TEST(Programs, runInTheCurrentFolderWithEachArgumentWholeAndNoShell) {
    test::ScratchHome home;
    const FileSystem& files = home.files;
    writeScript(files, "C:\\Tools\\SHOW.EXE",
                "pwd; for word; do echo \"[$word]\"; done; echo \"$KORLITH_HOME\"; exit 3\n");
    files.makeFolder("C:\\Jobs\\1001");
    home.files.setCurrentFolder("C:\\Jobs\\1001");
    const std::filesystem::path started = std::filesystem::current_path();

    std::string output;
    // The program is named in another case than its file. The double space, shell signs,
    // single-byte é and empty string must each come back whole inside their own brackets.
    const int status =
        runProgram(files, "C:\\Tools\\show.exe", {"two  words", "a; rm -rf ~ `x` $HOME", "Caf\xE9", ""},
                   [&](std::string_view printed) { output += printed; });
    EXPECT_EQ(status, 3);
    EXPECT_THAT(splitLines(output),
                ElementsAre(files.hostPath("C:\\Jobs\\1001"), "[two  words]", "[a; rm -rf ~ `x` $HOME]",
                            "[Caf\xE9]", "[]", files.hostHome()));
    EXPECT_EQ(std::filesystem::current_path(), started);

    writeScript(files, "C:\\Tools\\DIE.EXE", "kill -9 $$\n");
    // The shell kills itself with signal 9, which is reported as 128 + 9 = 137.
    EXPECT_EQ(runProgram(files, "C:\\Tools\\DIE.EXE", {}, [](std::string_view) {}), 128 + 9);
    EXPECT_THROW(runProgram(files, "C:\\Tools\\MISSING.EXE", {}, [](std::string_view) {}), Error);
}

TEST(Programs, theDesktopOpensAFileOrAWebAddressAsOneArgument) {
    test::ScratchHome home;
    const FileSystem& files = home.files;
    // The script writes under another name and then renames, so that awaitFile cannot find a
    // half-written C:\opened.
    writeScript(files, "C:\\Tools\\OPENER.EXE",
                "printf '%s\\n' \"$#\" \"$1\" > \"$KORLITH_HOME/opening\"; mv \"$KORLITH_HOME/opening\" "
                "\"$KORLITH_HOME/opened\"\n");
    setenv("KORLITH_OPENER", files.hostPath("C:\\Tools\\OPENER.EXE").c_str(), 1);
    files.makeFolder("C:\\Temp");
    files.write("C:\\Temp\\Note 1.HTML", "<p>");

    const struct {
        std::string_view subject;
        std::string given;
    } cases[] = {
        {"c:\\temp\\note 1.html", files.hostHome() + "/Temp/Note 1.HTML"},
        {"HTTPS://Example.com/A?b=1&c=$HOME;x", "https://Example.com/A?b=1&c=$HOME;x"},
    };
    for (const auto& [subject, given] : cases) {
        openWithDesktop(files, subject);
        EXPECT_TRUE(test::awaitFile(files, "C:\\opened")) << subject;
        EXPECT_THAT(splitLines(files.read("C:\\opened")), ElementsAre("1", given)) << subject;
        // Otherwise the next case would find this answer at once instead of waiting for its own.
        files.erase("C:\\opened");
    }
    unsetenv("KORLITH_OPENER");
    EXPECT_TRUE(isWebAddress("Http://x"));
    EXPECT_FALSE(isWebAddress("C:\\http\\x"));
}

} // namespace
} // namespace korlith::os
