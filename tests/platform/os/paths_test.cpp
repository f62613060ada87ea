/*
 * Checks how Windows paths are turned into host paths and back, how names are matched whatever
 * their letter case, and how few calls to a file server this takes. Most tests use the fixture's
 * FileSystem and make files directly on the host when the exact spelling matters, or to act as
 * another workstation. The cost tests add a second FileSystem over the same home that reports to a
 * call counter, and compare the count before and after a step. The last test concerns only the
 * environment variables that choose the home.
 */
#include "platform/base/text.h"
#include "support/failure_of.h"
#include "support/scratch_home.h"
#include "support/server_calls.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace korlith::os {
namespace {

using testing::ElementsAre;

/// A scratch home whose drive D: is linked, by a lower-case name, to a share inside it.
class Paths : public testing::Test {
protected:
    Paths() : host(home.files.hostHome()), share(host + "/shares/d-share") {
        std::filesystem::create_directories(share + "/Jobs");
        std::filesystem::create_directories(host + "/drives");
        // The target is relative to the drives folder that holds the link, so it leads to the
        // share inside the same home.
        std::filesystem::create_directory_symlink("../shares/d-share", host + "/drives/d");
    }

    // Goes round FileSystem, so the name is stored exactly as given and no FileSystem object is
    // told of it.
    void makeHostFile(const std::string& hostPath, std::string_view bytes = "") {
        std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
        std::ofstream(hostPath) << bytes;
    }

    std::vector<std::string> namesIn(std::string_view folder) {
        std::vector<std::string> names;
        for (const FileInfo& entry : files.list(folder))
            names.push_back(entry.name);
        return names;
    }

    test::ScratchHome home;
    // Host and share are initialised from home through this and must stay declared after it.
    FileSystem& files = home.files;
    const std::string host, share;
};

TEST_F(Paths, fullPathsHaveTheWindowsForm) {
    // Needed because the current folder can only be set to one that exists.
    files.makeFolder("C:\\PROJ");
    // Shows the rules by example: c:/temp/../Data/./A.DBF gets a capital drive letter and
    // backslashes and loses its dot steps, and steps above the root stop there. A host path that
    // starts with a slash goes to Z:, while one that starts with a single backslash stays on the
    // current drive. A backslash at the end is kept if typed, and the named file need not exist.
    const struct {
        std::string_view current, typed, full;
    } cases[] = {
        {"C:\\", "C:\\TEMP\\Korlith\\", "C:\\TEMP\\Korlith\\"},
        {"C:\\", "c:/temp/../Data/./A.DBF", "C:\\Data\\A.DBF"},
        {"C:\\", "C:\\..\\..\\A.DBF", "C:\\A.DBF"},
        {"C:\\", "d:", "D:\\"},
        {"C:\\", "/etc/hosts", "Z:\\etc\\hosts"},
        {"C:\\", "/", "Z:\\"},
        {"C:\\PROJ\\", "DATA\\A.DBF", "C:\\PROJ\\DATA\\A.DBF"},
        {"C:\\PROJ\\", "..\\B.DBF", "C:\\B.DBF"},
        {"C:\\PROJ\\", "", "C:\\PROJ\\"},
        {"Z:\\tmp\\", "\\etc\\hosts", "Z:\\etc\\hosts"},
    };
    for (const auto& [current, typed, full] : cases) {
        files.setCurrentFolder(current);
        EXPECT_EQ(files.fullPath(typed), full) << typed << " in " << current;
    }
    EXPECT_EQ(test::failureOf([&] { files.fullPath("\\\\server\\share\\A.DBF"); }),
              "Cannot reach \\\\server\\share\\A.DBF: a network folder needs a drive letter.");
}

TEST_F(Paths, driveLettersLeadToTheHomeTheHostRootAndTheLinkedDrives) {
    // Host paths lose the separator at the end, except for the root itself. Names change from the
    // code page to UTF-8, so \xE9 becomes two bytes. D: goes by way of its link in the drives
    // folder, not straight to the share.
    const struct {
        std::string_view path;
        std::string hostPath;
    } cases[] = {
        {"C:\\", host},
        {"c:\\Data\\A.DBF", host + "/Data/A.DBF"},
        {"C:\\Caf\xE9\\", host + "/Caf\u00E9"},
        {"Z:\\", "/"},
        {"Z:\\etc\\hosts", "/etc/hosts"},
        {"/etc/hosts", "/etc/hosts"},
        {"D:\\Jobs\\1001\\", host + "/drives/d/Jobs/1001"},
    };
    for (const auto& [path, hostPath] : cases)
        EXPECT_EQ(files.hostPath(path), hostPath) << path;
    // Asking for a path on a drive without a link is an error, but asking whether a folder exists
    // there is simply answered with no.
    EXPECT_EQ(test::failureOf([&] { files.hostPath("E:\\Jobs"); }), "The drive E: is not available.");
    EXPECT_FALSE(files.folderExists("E:\\"));
    EXPECT_TRUE(files.folderExists("D:\\JOBS"));
}

TEST_F(Paths, hostPathsAreShownOnTheDriveTheyLieOn) {
    // The reverse of the test above, except that here a slash at the end is kept as a backslash.
    const struct {
        std::string hostPath;
        std::string_view path;
    } cases[] = {
        {host, "C:\\"},
        {host + "/Data/A.DBF", "C:\\Data\\A.DBF"},
        {host + "/Data/", "C:\\Data\\"},
        {host + "/Caf\u00E9", "C:\\Caf\xE9"},
        // The share lies in the home too, but D: is the nearer root.
        {share + "/Jobs/", "D:\\Jobs\\"},
        {"/etc/hosts", "Z:\\etc\\hosts"},
        {"/", "Z:\\"},
    };
    for (const auto& [hostPath, path] : cases)
        EXPECT_EQ(files.fromHostPath(hostPath), path) << hostPath;
    // The first name has no spelling in the code page. The second holds a backslash, which is
    // legal on the host but would read as a separator.
    for (const std::string unspellable : {"/tmp/\u4E2D", "/tmp/a\\b"}) {
        EXPECT_EQ(test::failureOf([&] { files.fromHostPath(unspellable); }),
                  "That name holds a character that cannot be used. Rename the file or folder first.");
    }
}

TEST_F(Paths, namesMatchWhateverTheirLetterCase) {
    makeHostFile(host + "/Data/Reports/Issue.TXT", "issued");
    makeHostFile(host + "/Caf\u00E9/Menu.txt", "menu");
    EXPECT_EQ(files.read("c:\\DATA\\reports\\ISSUE.txt"), "issued");
    // The name comes back as it is stored, not as it was asked for.
    EXPECT_EQ(files.info("C:\\data\\REPORTS\\issue.txt")->name, "Issue.TXT");
    // \xC9 is the capital of \xE9, so matching must fold letters beyond ASCII too.
    EXPECT_EQ(files.read("C:\\CAF\xC9\\MENU.TXT"), "menu");

    // Another spelling replaces the file, and a move may change no more than the letter case.
    files.write("C:\\DATA\\REPORTS\\issue.txt", "again");
    EXPECT_THAT(namesIn("C:\\Data\\Reports"), ElementsAre("Issue.TXT"));
    EXPECT_EQ(files.read("C:\\Data\\Reports\\Issue.TXT"), "again");
    // Source and target match the same file here, and the same folder below, so the target must
    // not count as already taken.
    files.move("C:\\Data\\Reports\\issue.txt", "C:\\Data\\Reports\\ISSUE.TXT");
    files.move("C:\\data\\reports\\", "C:\\Data\\REPORTS\\");
    EXPECT_THAT(namesIn("C:\\Data"), ElementsAre("REPORTS"));
    EXPECT_THAT(namesIn("C:\\Data\\Reports"), ElementsAre("ISSUE.TXT"));
}

TEST_F(Paths, theExactNameComesFirstAndTwoOtherSpellingsAreAnError) {
    // Two such names can stand side by side only because the host tells letter cases apart.
    makeHostFile(host + "/a.txt", "lower");
    makeHostFile(host + "/A.TXT", "upper");
    EXPECT_EQ(files.read("C:\\a.txt"), "lower");
    EXPECT_EQ(files.read("C:\\A.TXT"), "upper");
    // C:\A.txt is spelt like neither file but matches both, so reading, writing and erasing must
    // all refuse to choose.
    const std::string ambiguous = "More than one name matches C:\\A.txt, differing only in letter case.";
    EXPECT_EQ(test::failureOf([&] { files.read("C:\\A.txt"); }), ambiguous);
    EXPECT_EQ(test::failureOf([&] { files.write("C:\\A.txt", "third"); }), ambiguous);
    EXPECT_EQ(test::failureOf([&] { files.erase("C:\\A.txt"); }), ambiguous);
    // A superset is enough because the home also holds the folders the fixture made.
    EXPECT_THAT(namesIn("C:\\"), testing::IsSupersetOf({"a.txt", "A.TXT"}));
    EXPECT_EQ(files.read("C:\\a.txt") + files.read("C:\\A.TXT"), "lowerupper");
}

TEST_F(Paths, theCurrentFolderIsTheLayersOwn) {
    const std::filesystem::path started = std::filesystem::current_path();
    files.makeFolder("C:\\Jobs\\1001");
    files.setCurrentFolder("c:\\jobs\\1001");
    // Only the drive letter and the last backslash are adjusted; jobs keeps its typed spelling
    // although the folder is called Jobs.
    EXPECT_EQ(files.currentFolder(), "C:\\jobs\\1001\\");
    files.write("POPIV.DBF", "rows");
    EXPECT_EQ(files.read("C:\\Jobs\\1001\\POPIV.DBF"), "rows");
    // The current folder belongs to the FileSystem object, and the process's own must not move
    // with it.
    EXPECT_EQ(std::filesystem::current_path(), started);

    EXPECT_EQ(test::failureOf([&] { files.setCurrentFolder("C:\\Missing"); }),
              "Cannot open the folder C:\\Missing: No such file or directory");
    // A failed change leaves the earlier folder in force.
    EXPECT_EQ(files.currentFolder(), "C:\\jobs\\1001\\");
}

TEST_F(Paths, listsMatchPatternsAndReportNamesTheCodePageCannotSpell) {
    // One name is beyond the code page. It matches the pattern, but it can only be reported in the
    // separate list, in its host spelling.
    for (const char* name : {"popiv.DBF", "POPIV.CDX", "POPDS.DBF", "README", "caf\u00E9.dbf", "\u4E2D.DBF"})
        makeHostFile(host + "/Jobs/" + name);
    std::vector<std::string> unspellable;
    std::vector<std::string> names;
    for (const FileInfo& entry : files.list("C:\\JOBS", "*.dbf", &unspellable))
        names.push_back(entry.name);
    // Sorted without regard to letter case; by plain byte order POPDS would come before caf.
    EXPECT_THAT(names, ElementsAre("caf\xE9.dbf", "POPDS.DBF", "popiv.DBF"));
    EXPECT_THAT(unspellable, ElementsAre("\u4E2D.DBF"));
    EXPECT_THAT(files.list("C:\\Missing"), testing::IsEmpty());

    // A question mark stands for exactly one character, so AB doesn't match a single one. The
    // pattern *.* also takes names without a dot, and a pattern without wildcards must match the
    // whole name, extension included.
    const struct {
        std::string_view name, pattern;
        bool matches;
    } cases[] = {
        {"POPIV.DBF", "POP??.DBF", true},
        {"popiv.dbf", "P*V.D*", true},
        {"POPIV.CDX", "*.DBF", false},
        {"README", "*.*", true},
        {"AB", "?", false},
        {"A.B.C", "*.C", true},
        {"\xE9T\xE9", "\xC9*", true},
        {"POPIV.DBF", "POPIV", false},
    };
    for (const auto& [name, pattern, matches] : cases)
        EXPECT_EQ(matchesPattern(name, pattern), matches) << name << " " << pattern;
}

/// New files cost the same whatever the folder already holds, even where it lies on a file server, while
/// what another workstation names there meanwhile is still found in any letter case.
TEST_F(Paths, aNewFileCostsTheSameInAFullFolderAndOthersNamesAreStillFound) {
    files.makeFolder("C:\\Jobs");
    test::ServerCalls server;
    // A second view of the same home whose calls are counted; files stays uncounted, so it can
    // prepare and check things without disturbing the figures.
    const FileSystem workstation(host, server);
    server.addServerFolder(workstation.hostPath("C:\\Jobs"));
    // Returns the round trips and bytes that ten new files cost, as a difference of counts, so
    // earlier work doesn't matter.
    const auto tenFilesFrom = [&](int first) {
        const test::ServerCalls::Count before = server.count();
        for (int number = first; number < first + 10; ++number)
            workstation.write("C:\\JOBS\\DRAWING" + std::to_string(number) + ".TXT", "drawn");
        return std::pair(server.count().roundTrips - before.roundTrips, server.count().bytes - before.bytes);
    };
    // The result is dropped so that whatever is paid only on first use stays out of the
    // comparison.
    tenFilesFrom(0);
    const auto amongAFew = tenFilesFrom(10);
    for (int number = 20; number < 200; ++number)
        workstation.write("C:\\JOBS\\DRAWING" + std::to_string(number) + ".TXT", "drawn");
    // Ten files must cost the same with 200 others present as with ten.
    EXPECT_EQ(tenFilesFrom(200), amongAFew);

    // Made behind the workstation's back, after it has already worked in this folder. Its write
    // must still find this file and replace it, not add a second spelling.
    makeHostFile(host + "/Jobs/Late.txt", "another's");
    files.makeFolder("C:\\Jobs\\Sub");
    workstation.write("C:\\JOBS\\LATE.TXT", "ours");
    workstation.write("C:\\JOBS\\sub\\A.TXT", "below");
    EXPECT_EQ(files.read("C:\\Jobs\\Late.txt"), "ours");
    EXPECT_EQ(files.read("C:\\Jobs\\Sub\\A.TXT"), "below");
    std::filesystem::remove(host + "/Jobs/Late.txt");
    makeHostFile(host + "/Jobs/late.TXT", "again another's");
    EXPECT_EQ(workstation.read("C:\\JOBS\\LATE.TXT"), "again another's");
    // The 210 drawings, the one late file and the folder Sub. A stray second spelling would make
    // it more.
    EXPECT_EQ(namesIn("C:\\Jobs").size(), 212u);
}

/// A name missing from a folder that is spelt as given costs a look at the name and one at the folder,
/// however deep the folder lies, while a name in another spelling is still found.
TEST_F(Paths, aMissingNameInAFolderSpeltAsGivenCostsTwoLooks) {
    makeHostFile(host + "/Jobs/1001/Sheets/Plan.txt", "plan");
    test::ServerCalls server;
    const FileSystem workstation(host, server);
    server.addServerFolder(workstation.hostPath("C:\\Jobs"));
    // This first look is left out of the count, which starts on the next line.
    EXPECT_FALSE(workstation.fileExists("C:\\Jobs\\1001\\Sheets\\FIRST.TXT"));
    const uint64_t before = server.count().roundTrips;
    EXPECT_FALSE(workstation.fileExists("C:\\Jobs\\1001\\Sheets\\NONE.TXT"));
    EXPECT_EQ(server.count().roundTrips - before, 2u);
    // After the counted miss, a file and then its folders are asked for in other spellings, to
    // show that the saving didn't cost the search by letter case.
    EXPECT_EQ(workstation.read("C:\\Jobs\\1001\\Sheets\\PLAN.TXT"), "plan");
    EXPECT_EQ(workstation.read("C:\\JOBS\\1001\\sheets\\plan.txt"), "plan");
    EXPECT_FALSE(workstation.fileExists("C:\\JOBS\\1001\\sheets\\NONE.TXT"));
}

/// While a folder's names are kept, a name missing there, or in a folder made there, costs no look, and a
/// file moved costs its rename alone; once they are let go, what another workstation named there meanwhile
/// is found.
TEST_F(Paths, keptNamesCostNoLooksAndAreLookedUpAfreshOnceLetGo) {
    makeHostFile(host + "/Jobs/Plan.txt", "plan");
    test::ServerCalls server;
    const FileSystem workstation(host, server);
    server.addServerFolder(workstation.hostPath("C:\\Jobs"));
    {
        // The names are kept for as long as this object lives, so the block sets where they are
        // let go.
        const KeptNames kept(workstation, {"C:\\Jobs\\"});
        const uint64_t before = server.count().roundTrips;
        EXPECT_FALSE(workstation.fileExists("C:\\Jobs\\NONE.TXT"));
        workstation.makeFolder("C:\\Jobs\\Held\\");
        EXPECT_FALSE(workstation.fileExists("C:\\Jobs\\Held\\PLAN.TXT"));
        workstation.moveHeld("C:\\Jobs\\PLAN.TXT", "C:\\Jobs\\Held\\Plan.txt");
        // One round trip makes the folder and one renames the file. The two questions about
        // missing names add none.
        EXPECT_EQ(server.count().roundTrips - before, 2u);
        // Made while the names are kept, but asked for only after the block, when the folder is
        // looked at again.
        makeHostFile(host + "/Jobs/Late.txt", "another's");
        // The kept names must follow the workstation's own move: the file is known at its new
        // place and gone from the old.
        EXPECT_TRUE(workstation.fileExists("C:\\Jobs\\Held\\PLAN.TXT"));
        EXPECT_FALSE(workstation.fileExists("C:\\Jobs\\Plan.txt"));
    }
    EXPECT_EQ(workstation.read("C:\\Jobs\\LATE.TXT"), "another's");
    EXPECT_EQ(workstation.read("C:\\JOBS\\held\\plan.TXT"), "plan");
}

/// A folder that cannot be made because a file stands where one of its levels would be is reported at that
/// level, as the level that could not be made.
TEST_F(Paths, aFolderBlockedByAFileIsReportedAtTheBlockedLevel) {
    makeHostFile(host + "/Jobs/Plan", "plan");
    EXPECT_EQ(test::failureOf([&] { files.makeFolder("C:\\Jobs\\Plan\\Sheets\\"); }),
              "Cannot make the folder C:\\Jobs\\Plan\\: File exists");
    // A file in the way is also an error when it stands at the very last level asked for.
    EXPECT_EQ(test::failureOf([&] { files.makeFolder("C:\\Jobs\\Plan\\"); }),
              "Cannot make the folder C:\\Jobs\\Plan\\: File exists");
}

TEST(Home, isKorlithHomeElseKorlithUnderTheDataFolder) {
    // The first variable that holds text wins, in the order of the columns. An empty one counts as
    // not set, and only the first is used without adding a folder to it.
    const struct {
        const char *home, *data, *user;
        std::string expected;
    } cases[] = {
        {"/srv/korlith", "/srv/data", "/home/ann", "/srv/korlith"},
        {"", "/srv/data", "/home/ann", "/srv/data/korlith"},
        {"", "", "/home/ann", "/home/ann/.local/share/korlith"},
    };
    const char* names[] = {"KORLITH_HOME", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    // Copied into strings because setenv may change the text that getenv points to. An unset
    // variable is kept apart from an empty one, so that each can be put back as it was.
    for (const char* name : names)
        saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    for (const auto& [home, data, user, expected] : cases) {
        setenv("KORLITH_HOME", home, 1);
        setenv("XDG_DATA_HOME", data, 1);
        setenv("HOME", user, 1);
        EXPECT_EQ(FileSystem::defaultHostHome(), expected);
    }
    // The variables belong to the whole process, so tests that run later would otherwise see the
    // values of the last case.
    for (size_t name = 0; name < saved.size(); ++name) {
        if (saved[name])
            setenv(names[name], saved[name]->c_str(), 1);
        else
            unsetenv(names[name]);
    }
}

} // namespace
} // namespace korlith::os
