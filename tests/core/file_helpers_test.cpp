/*
 * Checks the helpers that take paths apart, look for files, copy them and hand a page to the
 * opener, all against a scratch file system holding one page, T1.HTM. Most tests put paths
 * straight into the helpers and compare results. The failing copy also uses the fault injector of
 * the same scratch home, and the page tests look at what browser throws or passes on.
 */
#include "core/file_helpers.h"

#include "support/recording_opener.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

class FileHelpersTest : public testing::Test {
protected:
    FileHelpersTest() {
        files.makeFolder("C:\\TEMP\\Korlith\\");
        files.write("C:\\TEMP\\Korlith\\T1.HTM", "<p>");
    }

    test::ScratchHome home;
    // A reference into home, so home has to be declared first: members are initialised in the
    // order of their declaration.
    os::FileSystem& files = home.files;
};

TEST_F(FileHelpersTest, PathsArePartedAtTheirSeparators) {
    struct Case {
        std::string path, above, fullPath, volume;
    };
    // Paths that name no drive, such as "T1.HTM", are expected to give the volume "C:", which is
    // the drive of this folder.
    files.setCurrentFolder("C:\\TEMP\\");
    files.makeFolder("Z:\\tmp\\");
    // The helpers differ on "/": myPathAbove cuts the web address at its last folder, while
    // myFullPath finds no backslash in it and keeps only the part up to the colon, "HTTP:".
    for (const Case& example : std::vector<Case>{
             {"C:\\TEMP\\Korlith\\", "C:\\TEMP\\", "C:\\TEMP\\Korlith\\", "C:"},
             {"C:\\TEMP\\T1.HTM", "C:\\TEMP\\", "C:\\TEMP\\", "C:"},
             {"C:\\", "C:", "C:\\", "C:"},
             {"C:", "", "C:", "C:"},
             {"T1.HTM", "", "", "C:"},
             {"\\\\SERVER\\SHARE\\", "\\\\SERVER\\", "\\\\SERVER\\SHARE\\", "C:"},
             {"HTTP://site/TESSIVODATA/", "HTTP://site/", "HTTP:", "HTTP:"},
             {"", "", "", "C:"},
         }) {
        EXPECT_EQ(myPathAbove(example.path), example.above) << example.path;
        EXPECT_EQ(myFullPath(example.path), example.fullPath) << example.path;
        EXPECT_EQ(myVolName(files, example.path), example.volume) << example.path;
    }
    // Each result keeps its closing separator, so the calls can be nested: they drop Attachments,
    // then H1, then TESSIVODATA.
    EXPECT_EQ(myPathAbove(myPathAbove(myPathAbove("HTTP://site/TESSIVODATA/H1/Attachments/"))),
              "HTTP://site/");
    EXPECT_EQ(fileNameOf("C:\\TEMP\\T1.HTM"), "T1.HTM");
    EXPECT_EQ(asFolder("  D:\\LIST "), "D:\\LIST\\");
    // Blanks alone must stay empty; a backslash added to them would name the root of a drive.
    EXPECT_EQ(asFolder(" "), "");
}

TEST_F(FileHelpersTest, OnlyFilesMatchAndPatternsMayHoldWildcards) {
    // A folder named like a page: both its exact name and the pattern "S*" meet only this folder,
    // so both must give false.
    files.makeFolder("C:\\TEMP\\Korlith\\SUB.HTM\\");
    for (const auto& [name, found] : std::vector<std::pair<std::string, bool>>{
             {"", false},
             {"C:\\TEMP\\Korlith\\T1.HTM", true},
             {"c:\\temp\\korlith\\t1.htm", true},
             {"C:\\TEMP\\Korlith\\T2.HTM", false},
             {"C:\\TEMP\\Korlith\\", false},
             {"C:\\TEMP\\Korlith\\SUB.HTM", false},
             {"C:\\TEMP\\Korlith\\*.HTM", true},
             {"C:\\TEMP\\Korlith\\T?.*", true},
             {"C:\\TEMP\\Korlith\\S*", false},
             {"C:\\NOWHERE\\*.*", false},
         })
        EXPECT_EQ(myFile(files, name), found) << name;
}

TEST_F(FileHelpersTest, ACopyMakesTheFolderAndReplacesTheFile) {
    // Neither NEW nor FOLDER exists yet, so the copy has to make both levels.
    EXPECT_TRUE(copyFile(files, "C:\\TEMP\\Korlith\\T1.HTM", "C:\\NEW\\FOLDER\\T1.HTM"));
    EXPECT_EQ(files.read("C:\\NEW\\FOLDER\\T1.HTM"), "<p>");
    files.write("C:\\TEMP\\Korlith\\T1.HTM", "<p>again");
    EXPECT_TRUE(copyFile(files, "C:\\TEMP\\Korlith\\T1.HTM", "C:\\NEW\\FOLDER\\T1.HTM"));
    EXPECT_EQ(files.read("C:\\NEW\\FOLDER\\T1.HTM"), "<p>again");
}

TEST_F(FileHelpersTest, ACopyThatFailsIsFalseEvenWhereAnOlderFileStands) {
    files.makeFolder("C:\\OLD\\");
    files.write("C:\\OLD\\T1.HTM", "old");
    // The target already exists here, so a copy that judged success by finding the target
    // afterwards would wrongly return true.
    EXPECT_FALSE(copyFile(files, "C:\\TEMP\\Korlith\\MISSING.HTM", "C:\\OLD\\T1.HTM"));
    home.faults.failAfter(1, test::FaultyCalls::Fault::Once, "OLD");
    EXPECT_FALSE(copyFile(files, "C:\\TEMP\\Korlith\\T1.HTM", "C:\\OLD\\T1.HTM"));
    // Shows that the false result came from the injected fault and not from some other cause.
    EXPECT_TRUE(home.faults.struck());
    home.faults.heal();
    EXPECT_EQ(files.read("C:\\OLD\\T1.HTM"), "old");
}

TEST_F(FileHelpersTest, AMissingPageIsRefusedAndNothingOpens) {
    try {
        browser(files, "C:\\TEMP\\Korlith\\T9.HTM");
        FAIL() << "opened a missing page";
    } catch (const Refusal& refusal) {
        EXPECT_STREQ(refusal.what(), "Unable to locate the web page:C:\\TEMP\\Korlith\\T9.HTM");
        EXPECT_EQ(refusal.title(), "Problem");
    }
}

TEST_F(FileHelpersTest, ThePageIsHandedOverAsOneArgumentWithoutAShell) {
    // A shell would split this name at the blank and the semicolon and run the parts in $( ) and
    // backquotes. ElementsAre with one value demands a single argument with every character
    // intact.
    const std::string page = "C:\\TEMP\\Korlith\\a b;$(touch gone)`x`'q'.HTM";
    files.write(page, "<p>");
    const test::RecordingOpener opener(files);
    browser(files, page);
    EXPECT_THAT(opener.arguments(), testing::ElementsAre(files.hostPath(page)));
    EXPECT_FALSE(files.fileExists("C:\\gone")) << "no shell read the name";
}

} // namespace
} // namespace korlith
