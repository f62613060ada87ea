/*
 * Runs the built VELZIP.EXE on folders in a scratch home, packing with -a and unpacking with -e
 * -p, and compares what comes out with what went in. Independent tools (unzip, diff and Python's
 * zipfile) check its archives and write those it has to refuse, so the tool is not judged by its
 * own reading alone. The last test calls runZipTool inside the test process instead, because there
 * it can hand over a file system that counts server calls.
 */
#include "app/zip_tool/tool.h"
#include "platform/base/text.h"
#include "platform/os/process.h"
#include "support/child_process.h"
#include "support/locations.h"
#include "support/scratch_home.h"
#include "support/server_calls.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <random>

namespace korlith::test {
namespace {

using testing::HasSubstr;

class ZipTool : public testing::Test {
protected:
    int velzip(const std::vector<std::string>& arguments) {
        output.clear();
        return os::runProgram(files, buildPath("support_programs/VELZIP.EXE"), arguments,
                              [&](std::string_view text) { output += text; });
    }

    void put(const std::string& path, const std::string& bytes) {
        // The folder is what stands before the last backslash, "C:\Job\Sub" for
        // "C:\Job\Sub\a.txt", so a path needs at least one.
        files.makeFolder(path.substr(0, path.rfind('\\')));
        files.write(path, bytes);
    }

    /// Has Python write C:\A.ZIP: a harmless entry, then one of this name and Unix mode.
    void writeArchive(const std::string& name, const std::string& mode = "100644") {
        // The mode is octal text and goes into the upper 16 bits of the attributes, where zip
        // keeps Unix modes. The harmless entry comes first, so a tool that checked entries only
        // while writing them would leave first.txt behind.
        runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    archive.writestr("first.txt", "harmless")
    entry = zipfile.ZipInfo(sys.argv[2])
    entry.external_attr = int(sys.argv[3], 8) << 16
    archive.writestr(entry, "payload")
)",
                  {files.hostPath("C:\\A.ZIP"), name, mode});
    }

    ScratchHome home;
    os::FileSystem& files = home.files;
    std::string output;
};

TEST_F(ZipTool, BringsEveryFileBackAsItWas) {
    // The length 3 is needed because the tail starts with a zero byte, which would otherwise end
    // the literal.
    put("C:\\My Job\\Korlith.DBC", std::string(200'000, 'x') + std::string("\0\x1A\xFF", 3));
    // The literal is split after \xE7 because a hex escape also takes the digits that follow it,
    // and a, d and e are hex digits.
    put("C:\\My Job\\        \\Fa\xE7"
        "ade \x80.pdf",
        "own drawing");
    put("C:\\My Job\\ARCH____\\empty.txt", "");
    // An empty folder has to come back too; diff -r reports a folder that only one side has.
    files.makeFolder("C:\\My Job\\IssueLists");
    files.open("C:\\My Job\\Korlith.DBC", os::Access::Read).makeExecutable();
    runCommand({"touch", "-d", "2019-07-04 10:20:30", files.hostPath("C:\\My Job\\Korlith.DBC")});

    // The folder and, below, the archive are given in another letter case than they were made in,
    // and must still be found.
    ASSERT_EQ(velzip({"-a", "C:\\P1.zip", "C:\\MY JOB\\"}), 0) << output;
    EXPECT_EQ(runCommand({"unzip", "-t", files.hostPath("C:\\P1.zip")}).status, 0);
    ASSERT_EQ(velzip({"-e", "-p", "C:\\P1.ZIP", "C:\\Stage\\New\\"}), 0) << output;

    const CommandResult difference =
        runCommand({"diff", "-r", files.hostPath("C:\\My Job"), files.hostPath("C:\\Stage\\New")});
    EXPECT_EQ(difference.status, 0) << difference.output;
    // diff compares names and contents only, so the date and the executable mark are checked
    // apart.
    const os::FileInfo container = files.info("C:\\Stage\\New\\Korlith.DBC").value();
    EXPECT_EQ(container.date.key() + container.time, "2019070410:20:30");
    EXPECT_TRUE(container.isExecutable);
}

TEST_F(ZipTool, AddsToAnArchiveInsideTheFolderLeavingOutItselfAndTheLock) {
    put("C:\\Job\\Sub\\Caf\xE9.txt", "old");
    const os::File lock = files.hold("C:\\Job\\LOCKED.DCT");
    files.setCurrentFolder("C:\\Job");
    // The archive lies in the folder being packed, so the tool meets its own output there.
    ASSERT_EQ(velzip({"-a", "P1.zip", "."}), 0) << output;
    put("C:\\Job\\Sub\\Caf\xE9.txt", "new");
    ASSERT_EQ(velzip({"-a", "C:\\Job\\P1.zip", "C:\\Job\\"}), 0) << output;

    // Exactly two entries may be there: no P1.zip, no LOCKED.DCT, and a single copy of the text
    // file, holding the newer bytes.
    EXPECT_EQ(runPython("import sys, zipfile\n"
                        "archive = zipfile.ZipFile(sys.argv[1])\n"
                        "print(ascii([(name, archive.read(name)) for name in archive.namelist()]))",
                        {files.hostPath("C:\\Job\\P1.zip")}),
              "[('Sub/', b''), ('Sub/Caf\\xe9.txt', b'new')]\n");
}

TEST_F(ZipTool, FailsAndLeavesNoArchiveRatherThanLeaveAFileOut) {
    for (const std::string folder : {"Foreign", "Twins", "Loop"})
        put("C:\\" + folder + "\\a.txt", "a");
    const std::filesystem::path host = files.hostHome();
    // These are made through the host's own file system: a name with a letter that the Western
    // code page lacks, two names that differ only in case, and a link to its own folder that could
    // be followed without end.
    std::filesystem::copy(host / "Foreign/a.txt", host / "Foreign/\xE5\x9B\xB3.txt");
    std::filesystem::copy(host / "Twins/a.txt", host / "Twins/A.TXT");
    std::filesystem::create_directory_symlink(".", host / "Loop/again");
    files.makeFolder("C:\\Empty");

    for (const std::string folder : {"Foreign", "Twins", "Loop", "Empty", "Missing"}) {
        EXPECT_EQ(velzip({"-a", "C:\\P1.zip", "C:\\" + folder + "\\"}), 1) << folder;
        // The pattern also catches a half-written archive left under another ending.
        EXPECT_TRUE(files.list("C:\\", "P1*").empty()) << folder;
    }
    EXPECT_EQ(velzip({"-x", "C:\\P1.zip"}), 2);
}

TEST_F(ZipTool, ExtractsNothingFromAnArchiveThatReachesOutside) {
    files.makeFolder("C:\\Stage");
    // The link leads from Stage to the folder above, so "up/x" would land on C:\x although the
    // name holds no "..".
    std::filesystem::create_directory_symlink("..", files.hostPath("C:\\Stage\\up"));
    for (const std::string name : {"../x", "a/../../x", "..\\x", "/x", "C:\\x", "up/x"}) {
        writeArchive(name);
        EXPECT_EQ(velzip({"-e", "-p", "C:\\A.ZIP", "C:\\Stage\\"}), 1) << name;
        EXPECT_THAT(output, HasSubstr("outside"));
    }
    // Octal 120777 is the Unix mode of a symbolic link; the payload would be its target.
    writeArchive("link", "120777");
    EXPECT_EQ(velzip({"-e", "-p", "C:\\A.ZIP", "C:\\Stage\\"}), 1);
    EXPECT_THAT(output, HasSubstr("is a link"));

    // The one entry is the link "up" made above, so not even first.txt was written from any of the
    // archives.
    EXPECT_EQ(files.list("C:\\Stage").size(), 1u);
    EXPECT_FALSE(files.fileExists("C:\\x"));
}

TEST_F(ZipTool, ReportsADamagedArchiveAndKeepsTheFileItWouldReplace) {
    writeArchive("second.txt");
    // Python stores entries uncompressed by default, so "payload" can be found in the bytes.
    // Changing one letter keeps the length but no longer fits the stored checksum; the other two
    // cases are half an archive and an empty file.
    const std::string whole = files.read("C:\\A.ZIP");
    put("C:\\Stage\\second.txt", "earlier");

    for (const std::string& damaged :
         {replaceAll(whole, "payload", "paxload"), whole.substr(0, whole.size() / 2), std::string()}) {
        files.write("C:\\A.ZIP", damaged);
        EXPECT_EQ(velzip({"-e", "-p", "C:\\A.ZIP", "C:\\Stage\\"}), 1) << output;
        EXPECT_EQ(files.read("C:\\Stage\\second.txt"), "earlier");
    }
}

/// A path given without its drive is taken from the folder that the tool was started in, which it looks up
/// only then.
TEST_F(ZipTool, TakesPathsWithoutADriveFromTheFolderItWasStartedIn) {
    put("C:\\Job\\PLAN.TXT", "plan");
    files.setCurrentFolder("C:\\Job\\");
    ASSERT_EQ(velzip({"-a", "JOB.ZIP", "."}), 0) << output;
    ASSERT_EQ(velzip({"-e", "-p", "JOB.ZIP", "Out"}), 0) << output;
    EXPECT_EQ(files.read("C:\\Job\\Out\\PLAN.TXT"), "plan");
    // Naming the archive by its full path proves that the first call put it in C:\Job.
    ASSERT_EQ(velzip({"-e", "-p", "C:\\Job\\JOB.ZIP", "C:\\Again\\"}), 0) << output;
    EXPECT_EQ(files.read("C:\\Again\\PLAN.TXT"), "plan");
}

/// Files larger than the runs they are read in, whose headers the archive gets again after their data has
/// gone out, come back whole; and where the folder lies on a file server, each small file costs its opening,
/// one read and its closing, however many there are.
TEST_F(ZipTool, ReadsEachFileInFewCallsAndKeepsLargeOnesWhole) {
    // A fixed seed gives the same bytes on each run, and random bytes hardly compress. The length
    // takes two full runs and part of a third.
    std::mt19937 random(19);
    std::string noise(os::largeTransfer * 2 + 12345, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    put("C:\\Job\\DRAWINGS.DBF", noise);
    put("C:\\Job\\Z.TXT", "after the large one");

    ServerCalls server;
    server.addServerFolder(files.hostPath("C:\\Job"));
    const char* home = std::getenv("KORLITH_HOME");
    const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    // The tool runs in this process, so the variable has to point at the scratch home before the
    // call. The old value is put back afterwards, since later tests share the environment.
    setenv("KORLITH_HOME", files.hostHome().c_str(), 1);
    const auto zipOnServer = [&](std::string archive) {
        // The arguments are passed as writable char pointers, so the strings behind them need to
        // live until the call returns.
        std::string add = "-a", folder = "C:\\Job\\";
        std::vector<char*> arguments{add.data(), archive.data(), folder.data()};
        const uint64_t before = server.count().roundTrips;
        EXPECT_EQ(zip_tool::runZipTool(server, arguments), 0) << archive;
        return server.count().roundTrips - before;
    };
    const uint64_t amongTwo = zipOnServer("C:\\TWO.ZIP");
    for (int number = 0; number < 10; ++number)
        put("C:\\Job\\SHEET" + std::to_string(number) + ".TXT", "sheet " + std::to_string(number));
    const uint64_t amongTwelve = zipOnServer("C:\\TWELVE.ZIP");
    if (savedHome)
        setenv("KORLITH_HOME", savedHome->c_str(), 1);
    else
        unsetenv("KORLITH_HOME");
    // Both counts include the large file, Z.TXT and any fixed cost, so subtracting leaves the ten
    // added sheets at three calls each, 30 in all.
    EXPECT_EQ(amongTwelve - amongTwo, 10u * 3);

    EXPECT_EQ(runCommand({"unzip", "-t", files.hostPath("C:\\TWELVE.ZIP")}).status, 0);
    ASSERT_EQ(velzip({"-e", "-p", "C:\\TWELVE.ZIP", "C:\\Stage\\"}), 0) << output;
    // A plain comparison keeps a failure from printing the whole noise.
    EXPECT_TRUE(files.read("C:\\Stage\\DRAWINGS.DBF") == noise);
    EXPECT_EQ(files.read("C:\\Stage\\Z.TXT"), "after the large one");
    EXPECT_EQ(files.read("C:\\Stage\\SHEET9.TXT"), "sheet 9");
}

} // namespace
} // namespace korlith::test
