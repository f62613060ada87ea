#include "database/make_tables.h"
#include "database/project_lock.h"
#include "maintenance/back_up.h"
#include "maintenance/project_copy.h"
#include "maintenance/restore.h"
#include "support/child_process.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using maintenance::BackUpOutcome;
using maintenance::RestoreOutcome;
using testing::HasSubstr;

class RestoreTest : public testing::Test, public ProjectCopy {
protected:
    BackUpOutcome backUp(const std::string& target) {
        files.makeFolder(target);
        return maintenance::backUp(session, target,
                                   {[] { return true; }, [](const std::string&) { return true; }, &console});
    }

    RestoreOutcome restore(const std::string& source) {
        return maintenance::restore(session, source,
                                    {[] { return true; }, [](const std::string&) { return true; }, &console});
    }

    /// Restores from C:\Backups\ while another workstation does `meanwhile`, at the first opening of a file
    /// in the data folder once the holding folder is there.
    RestoreOutcome restoreWhileAnother(const std::function<void(const os::FileSystem& other)>& meanwhile) {
        const os::FileSystem other(files.hostHome());
        const std::string hostData = files.hostPath(data);
        const std::string holding = files.hostPath(data + maintenance::holdingFolder);
        bool done = false;
        home.faults.beforeOpen = [&](const std::string& path) {
            if (!done && std::filesystem::exists(holding) && path.starts_with(hostData + '/')) {
                done = true;
                meanwhile(other);
            }
        };
        const RestoreOutcome outcome = restore("C:\\Backups\\");
        home.faults.beforeOpen = nullptr;
        EXPECT_TRUE(done);
        return outcome;
    }

    /// An archive P1.ZIP in C:\Bad\ made by Python from a script that has `archive` open.
    void writeArchive(const std::string& script) {
        files.makeFolder("C:\\Bad\\");
        runPython("import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as archive:\n" + script,
                  {files.hostPath("C:\\Bad\\P1.ZIP")});
    }
};

TEST_F(RestoreTest, AFailureAtAnyStepLeavesTheProjectAsItWas) {
    const std::map<std::string, std::string> original = contents();
    ASSERT_EQ(backUp("C:\\Original\\"), BackUpOutcome::Completed) << console.text;
    addCompany("LATER");
    files.write(data + "ARCH____\\A-100 rev A.pdf", "revised");
    // The note of an issue run cut short speaks of the tables beside it, and goes and comes with them.
    files.write(data + "ISSUERUN.JNL", "T       9\n");
    // The archive that the first back-up left in the data folder is not in the second.
    std::map<std::string, std::string> changed = contents();
    changed.erase("P1.zip");
    ASSERT_EQ(backUp("C:\\Changed\\"), BackUpOutcome::Completed) << console.text;
    std::map<std::string, std::string> now = contents();

    int failures = 0;
    for (int step = 0;; ++step) {
        home.faults.failAfter(step, FaultyCalls::Fault::Once);
        RestoreOutcome outcome = RestoreOutcome::Failed;
        try {
            outcome = restore("C:\\Original\\");
        } catch (const Refusal&) {
        }
        const bool struck = home.faults.struck();
        home.faults.heal();
        clearStaleLock(files, data);
        if (!struck) {
            ASSERT_EQ(outcome, RestoreOutcome::Completed);
            break;
        }
        if (outcome == RestoreOutcome::Completed) {
            // The fault met a step whose failure does not matter, such as tidying up; the old files left
            // behind are erased by the next run.
            std::vector<std::string> differences = differencesFrom(original);
            std::erase_if(differences, [](const std::string& difference) {
                return difference.starts_with(std::string("extra ") + maintenance::replacedFolder);
            });
            ASSERT_THAT(differences, testing::IsEmpty()) << "step " << step;
            ASSERT_EQ(restore("C:\\Changed\\"), RestoreOutcome::Completed);
            ASSERT_THAT(differencesFrom(changed), testing::IsEmpty()) << "step " << step;
            now = contents();
        } else {
            ++failures;
            ASSERT_THAT(differencesFrom(now), testing::IsEmpty()) << "step " << step;
        }
    }
    EXPECT_GT(failures, 10);
    EXPECT_THAT(differencesFrom(original), testing::IsEmpty());
}

TEST_F(RestoreTest, DamagedAndEscapingArchivesLeaveTheProjectUnchanged) {
    const std::map<std::string, std::string> before = contents();
    const std::pair<std::string, std::string> archives[] = {
        {"no database", "    archive.writestr('POPIN.DBF', 'rows')\n"},
        {"an entry outside the folder",
         "    archive.writestr('Korlith.DBC', 'container')\n    archive.writestr('../../ESCAPED.TXT', 'x')\n"},
        {"an absolute entry",
         "    archive.writestr('Korlith.DBC', 'container')\n    archive.writestr('/ESCAPED.TXT', 'x')\n"},
        {"a link", "    archive.writestr('Korlith.DBC', 'container')\n"
                   "    entry = zipfile.ZipInfo('POPIN.DBF')\n    entry.external_attr = 0o120777 << 16\n"
                   "    archive.writestr(entry, '/etc/passwd')\n"},
    };
    for (const auto& [what, script] : archives) {
        writeArchive(script);
        EXPECT_EQ(restore("C:\\Bad\\"), RestoreOutcome::Failed) << what;
        EXPECT_THAT(differencesFrom(before), testing::IsEmpty()) << what;
        EXPECT_FALSE(files.fileExists("C:\\ESCAPED.TXT")) << what;
        EXPECT_FALSE(files.fileExists("C:\\TEMP\\ESCAPED.TXT")) << what;
        EXPECT_FALSE(files.folderExists("C:\\TEMP\\Korlith\\RESTORE\\")) << what;
    }

    // The container comes out whole; the next entry is damaged, so the archive was only partly extracted.
    writeArchive("    archive.writestr('Korlith.DBC', 'container')\n"
                 "    archive.writestr('POPIN.DBF', 'rows ' * 50)\n");
    std::string bytes = files.read("C:\\Bad\\P1.ZIP");
    bytes[bytes.find("rows rows") + 3] = 'X';
    files.write("C:\\Bad\\P1.ZIP", bytes);
    EXPECT_EQ(restore("C:\\Bad\\"), RestoreOutcome::Failed);
    EXPECT_THAT(differencesFrom(before), testing::IsEmpty());

    files.write("C:\\Bad\\P1.ZIP", "not an archive at all");
    EXPECT_EQ(restore("C:\\Bad\\"), RestoreOutcome::Failed);
    EXPECT_THAT(differencesFrom(before), testing::IsEmpty());
    EXPECT_THAT(console.text, HasSubstr("*** Failed ***"));
}

TEST_F(RestoreTest, AnArchiveNeverWritesIntoTheRestoresOwnFolders) {
    const std::map<std::string, std::string> before = contents();
    // The drawing that the archive replaces is held aside; a file of the archive in the holding folder would
    // stand in for it, and the failing copy that follows would then take both away.
    writeArchive("    archive.writestr('Korlith.DBC', 'container')\n"
                 "    archive.writestr('$RESTORE.HLD/ARCH____/A-100 rev A.pdf', 'not the drawing')\n"
                 "    archive.writestr('ARCH____/A-100 rev A.pdf', 'the archive\\'s drawing')\n"
                 "    archive.writestr('IssueLists', 'a file where the project has a folder')\n");
    EXPECT_EQ(restore("C:\\Bad\\"), RestoreOutcome::Failed);
    EXPECT_THAT(differencesFrom(before), testing::IsEmpty());
}

TEST_F(RestoreTest, ABackUpKeptWhereTheRestoreUnpacksIsNotErasedByIt) {
    const std::string kept = "C:\\TEMP\\Korlith\\RESTORE\\";
    ASSERT_EQ(backUp(kept), BackUpOutcome::Completed) << console.text;
    const std::string archive = files.read(kept + "P1.ZIP");
    EXPECT_EQ(restore(kept), RestoreOutcome::Completed) << console.text;
    ASSERT_TRUE(files.fileExists(kept + "P1.ZIP"));
    EXPECT_EQ(files.read(kept + "P1.ZIP"), archive);
}

TEST_F(RestoreTest, RefusesSourcesThatCannotHoldTheBackUp) {
    files.makeFolder(data + "Sub\\");
    createCurrentDatabase(engine, "C:\\Other\\");
    files.makeFolder("C:\\Empty\\");
    files.write("C:\\Empty\\P2.ZIP", "another project's archive");
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\jobs\\P 1\\sub\\", "Current and Path to Restore From are the same!"},
        {"C:\\Other\\", "Korlith Database Exists in Path to Restore From"},
        {"", "Korlith Database Exists in Path to Restore From"},
        {"C:\\Empty\\", "Korlith Can't find the Back-Up File:\r\n[C:\\EMPTY\\P1.ZIP]"},
    };
    for (const auto& [source, refusal] : cases) {
        std::string shown = "no refusal";
        try {
            restore(source);
        } catch (const Refusal& refused) {
            shown = refused.what();
        }
        EXPECT_EQ(shown, refusal) << source;
    }
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\RESTIT.BAT"));
}

TEST_F(RestoreTest, ARestoreCutShortIsNotBuriedByTheNextBackUpOrRestore) {
    ASSERT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Completed) << console.text;
    // As a restore that was killed while the archive's files were being put in place leaves it.
    files.makeFolder(data + maintenance::holdingFolder);
    files.write(data + maintenance::holdingFolder + "POPIN.DBF", "the only copy of the old documents");
    const std::map<std::string, std::string> before = contents();
    for (const std::function<void()>& run : std::initializer_list<std::function<void()>>{
             [&] { backUp("C:\\Backups\\"); }, [&] { restore("C:\\Backups\\"); }}) {
        std::string shown = "no refusal";
        try {
            run();
        } catch (const Refusal& refused) {
            shown = refused.what();
        }
        EXPECT_THAT(shown, HasSubstr("A restore of this project was cut short."));
    }
    EXPECT_THAT(differencesFrom(before), testing::IsEmpty());
}

TEST_F(RestoreTest, RestoresInARowWhileSomeoneHoldsADrawingEachComplete) {
    ASSERT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Completed) << console.text;
    const std::string drawing = data + "ARCH____\\A-100 rev A.pdf";
    ASSERT_TRUE(files.fileExists(drawing));
    std::vector<os::File> holds;
    for (int run = 0; run < 3; ++run) {
        holds.push_back(files.hold(drawing));
        RestoreOutcome outcome = RestoreOutcome::Failed;
        std::string refused;
        try {
            outcome = restore("C:\\Backups\\");
        } catch (const Refusal& refusal) {
            refused = refusal.what();
        }
        EXPECT_EQ(refused, "") << "run " << run;
        EXPECT_EQ(outcome, RestoreOutcome::Completed) << "run " << run;
        EXPECT_FALSE(files.folderExists(data + maintenance::holdingFolder)) << "run " << run;
        clearStaleLock(files, data);
    }
}

/// The old files of the held project's tables go at once, while a folder in which someone holds a file stays
/// until it is let go.
TEST_F(RestoreTest, TheOldTablesGoAtOnceWhileADrawingSomeoneHoldsStays) {
    ASSERT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Completed) << console.text;
    const os::File held = files.hold(data + "ARCH____\\A-100 rev A.pdf");
    EXPECT_EQ(restore("C:\\Backups\\"), RestoreOutcome::Completed);
    std::vector<std::string> left;
    for (const auto& [name, bytes] : contents())
        if (name.starts_with(maintenance::replacedFolder))
            left.push_back(name.substr(std::string_view(maintenance::replacedFolder).size()));
    EXPECT_THAT(left, testing::Contains("ARCH____\\A-100 rev A.pdf"));
    for (const char* ending : {".DBC", ".DBF", ".CDX", ".FPT"})
        EXPECT_THAT(left, testing::Each(testing::Not(testing::EndsWith(ending))));
}

/// While the project is held its folder's names are taken as this program left them, but a file that another
/// workstation writes there meanwhile is neither written over nor missed once the restore has ended.
TEST_F(RestoreTest, AFileAnotherWorkstationWritesDuringTheRestoreStaysAndIsSeenAfterIt) {
    ASSERT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Completed) << console.text;
    EXPECT_EQ(restoreWhileAnother(
                  [&](const os::FileSystem& other) { other.write(data + "NOTE.TXT", "another's"); }),
              RestoreOutcome::Completed);
    EXPECT_TRUE(files.fileExists(data + "note.txt"));
    EXPECT_EQ(files.read(data + "Note.Txt"), "another's");
    EXPECT_EQ(files.list(data, "NOTE.TXT").size(), 1u);
}

/// A file that another workstation writes during the restore under a name of the archive's in other letters
/// is found as that name: the archive's copy does not come beside it as a second file that differs from it
/// only in letter case, and the other's bytes stay.
TEST_F(RestoreTest, AFileAnotherWorkstationWritesInOtherLettersIsNotDoubledByTheArchivesCopy) {
    files.write(data + "note.txt", "the archive's");
    ASSERT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Completed) << console.text;
    files.erase(data + "note.txt");
    restoreWhileAnother([&](const os::FileSystem& other) { other.write(data + "NOTE.TXT", "another's"); });
    EXPECT_EQ(files.list(data, "NOTE.TXT").size(), 1u);
    std::string read;
    EXPECT_TRUE(attempt([&] { read = files.read(data + "Note.Txt"); }));
    EXPECT_EQ(read, "another's");
}

/// A folder of the archive's that another workstation makes during the restore, as the main menu makes the
/// issue lists' folder, is found there: the restore puts the archive's files in it and completes.
TEST_F(RestoreTest, AFolderAnotherWorkstationMakesDuringTheRestoreIsFoundThere) {
    ASSERT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Completed) << console.text;
    files.eraseFolder(data + "IssueLists\\");
    const os::FileSystem other(files.hostHome());
    const std::string hostData = files.hostPath(data);
    bool made = false;
    // As the holding folder is made.
    home.faults.beforeMakeFolder = [&](const std::string& path) {
        if (!made && path.starts_with(hostData + '/')) {
            made = true;
            other.makeFolder(data + "IssueLists\\");
        }
    };
    const RestoreOutcome outcome = restore("C:\\Backups\\");
    home.faults.beforeMakeFolder = nullptr;
    ASSERT_TRUE(made);
    ASSERT_EQ(outcome, RestoreOutcome::Completed);
    EXPECT_EQ(files.read(data + "IssueLists\\First issue.CSV"), "\"ARCH    \",\"A-100\",\"A  \"");
}

} // namespace
} // namespace korlith::test
