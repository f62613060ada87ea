/*
 * Tests the back-up and restore functions without their screens, from a full round trip to
 * refusals, answers of no and failing discs or tools. The fixture's helpers supply the answers a
 * user would give, and backUp() also notes which questions were put and in what order. Most tests
 * compare the project's files with a picture taken beforehand, so that unwanted changes show up.
 * Where faults are injected they must be healed before anything is checked, as the checks read the
 * same files.
 */
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "database/project_lock.h"
#include "maintenance/back_up.h"
#include "maintenance/project_copy.h"
#include "maintenance/restore.h"
#include "maintenance/zip_commands.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/failure_of.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using maintenance::BackUpOutcome;
using maintenance::RestoreOutcome;
using testing::HasSubstr;

class BackUpTest : public testing::Test, public ProjectCopy {
protected:
    BackUpTest() { files.makeFolder("C:\\Backups\\"); }

    // Runs a back-up whose only variable answer is the one about replacing an archive; the final
    // confirmation is always yes. Each question is added to asked, so a test can tell that one was
    // skipped.
    BackUpOutcome backUp(const std::string& target, bool replace = true) {
        return maintenance::backUp(session, target,
                                   {[this, replace] {
                                        asked.push_back("replace");
                                        return replace;
                                    },
                                    [this](const std::string& text) {
                                        asked.push_back(text);
                                        return true;
                                    },
                                    &console});
    }

    RestoreOutcome restore(const std::string& source) {
        return maintenance::restore(session, source,
                                    {[] { return true; }, [](const std::string&) { return true; }, &console});
    }

    // The text comes as stored, so callers trim it before comparing; a project without a back-up
    // date gives an empty text after trimming.
    std::string lastBackUp() { return getDescByRef(session.db(), "0BK"); }

    std::vector<std::string> asked;
};

TEST_F(BackUpTest, BackUpChangeAndRestoreFindsEveryFileAsItWas) {
    session.clock.set(Date(2026, 3, 14));
    // The picture is taken before the back-up, so it holds settings without a back-up date, as the
    // archive will.
    const std::map<std::string, std::string> before = contents();
    ASSERT_EQ(backUp("c:\\backups\\"), BackUpOutcome::Completed) << console.text;
    EXPECT_EQ(trimRight(lastBackUp()), "14/03/2026");
    // Only the confirmation was asked: there was no archive at the target yet, so there was
    // nothing to replace.
    EXPECT_EQ(asked, std::vector<std::string>{"Back-Up this project to: C:\\BACKUPS\\"});
    EXPECT_EQ(session.installation.exportPath, "C:\\BACKUPS\\");
    EXPECT_EQ(runCommand({"unzip", "-t", files.hostPath("C:\\Backups\\P1.ZIP")}).status, 0);
    // The project was held while it was zipped, yet neither its lock nor the archive went in.
    const std::string names =
        runPython("import sys, zipfile\nprint(sorted(zipfile.ZipFile(sys.argv[1]).namelist()))",
                  {files.hostPath("C:\\Backups\\P1.ZIP")});
    EXPECT_THAT(names, HasSubstr("'ARCH____/A-100 rev A.pdf'"));
    // A folder whose name is eight blanks has to go into the archive under just that name.
    EXPECT_THAT(names, HasSubstr("'        /Our letter.txt'"));
    EXPECT_THAT(names, testing::Not(HasSubstr("LOCKED")));
    EXPECT_THAT(names, testing::Not(HasSubstr("P1.zip")));
    // The archive is first built in the project folder and then copied to the target. The paths
    // are quoted because "P 1" has a blank in it, and the file ends without a line break after the
    // last Pause.
    EXPECT_EQ(files.read("C:\\Korlith\\BACKIT.BAT"),
              "@ECHO OFF\r\nECHO ** Zipping Up Data **\r\n"
              "\"C:\\Korlith\\VELZIP.EXE\" -a \"C:\\Jobs\\P 1\\P1.zip\" \"C:\\Jobs\\P 1\\\"\r\n"
              "Echo *** Insert Removable Disc In Selected Drive ***\r\nPause\r\n"
              "COPY \"C:\\Jobs\\P 1\\P1.ZIP\" \"C:\\BACKUPS\\P1.ZIP\"\r\nEcho *** Done ***\r\nPause");
    EXPECT_THAT(console.text, HasSubstr("** Zipping Up Data **\n"));

    session.closeDatabase();
    addCompany("LATER");
    // One file is overwritten, one folder erased and one file added, so the restore has to
    // replace, create and leave alone.
    files.write(data + "ARCH____\\A-100 rev A.pdf", "overwritten");
    files.eraseFolder(data + "IssueLists");
    files.write(data + "ARCH____\\A-101 received later.pdf", "kept");
    ASSERT_EQ(restore("C:\\Backups\\"), RestoreOutcome::Completed) << console.text;

    std::map<std::string, std::string> expected = before;
    // A restore lays the archive over the folder and does not empty it first, so a file that the
    // archive does not know stays.
    expected["ARCH____\\A-101 received later.pdf"] = "kept";
    EXPECT_THAT(differencesFrom(expected), testing::IsEmpty());
    EXPECT_FALSE(files.folderExists("C:\\TEMP\\Korlith\\RESTORE\\"));
    // The date is stored only after the archive is made, so the restored settings have none.
    EXPECT_TRUE(trimRight(lastBackUp()).empty()) << "the settings are those of the archive";
    EXPECT_TRUE(session.db().popnm().find(POPNM::POPNM, "ARCH").onRow());
    EXPECT_FALSE(session.db().popnm().find(POPNM::POPNM, "LATER").onRow());
}

TEST_F(BackUpTest, RefusesTargetsThatWouldLoseOrMixUpData) {
    files.makeFolder(data + "Inside\\");
    createCurrentDatabase(engine, "C:\\Other\\");
    // Taken after the set-up, so that the new folder does not count as a change.
    const std::map<std::string, std::string> before = contents();
    const std::string database = "Unable to Back-Up data because Korlith Database Exists in Back-Up Path.";
    // The cases cover the project folder in other letters, a folder inside it, the folder of
    // another database and no folder at all.
    const std::pair<std::string, std::string> cases[] = {
        {"c:\\jobs\\p 1\\", "Current and Back-Up Paths are the same!"},
        {"C:\\JOBS\\P 1\\inside\\", "Current and Back-Up Paths are the same!"},
        {"C:\\Other\\", database},
        {"", database},
    };
    for (const auto& [target, refusal] : cases)
        EXPECT_THAT(refusalOf([&] { backUp(target); }), HasSubstr(refusal)) << target;
    EXPECT_THAT(differencesFrom(before), testing::IsEmpty());
    // The refusal comes before the batch file is written, so the tool cannot have been started.
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\BACKIT.BAT"));
}

TEST_F(BackUpTest, ProjectInUseElsewhereIsRefusedUntouched) {
    files.write(data + "POPIN.TBK", "engine's copy");
    // A second engine on the same files plays the other workstation; the table it opens stays open
    // until the test ends.
    table::Engine otherWorkstation(files);
    const Database open(otherWorkstation, data);
    open.popin();
    EXPECT_THAT(refusalOf([&] { backUp("C:\\Backups\\"); }),
                HasSubstr("Sorry - unable to get exclusive use of database."));
    // The engine's copy must outlast the refusal, so nothing in the project may be cleared before
    // exclusive use has been obtained.
    EXPECT_TRUE(files.fileExists(data + "POPIN.TBK"));
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\BACKIT.BAT"));
}

TEST_F(BackUpTest, AnswerNoToTheArchiveAtTheTargetLeavesBothArchives) {
    files.write("C:\\Backups\\P1.ZIP", "last good copy");
    files.write(data + "P1.ZIP", "earlier archive");
    EXPECT_EQ(backUp("C:\\Backups\\", false), BackUpOutcome::Stopped);
    // The question comes before the zipping, which would overwrite the project's own archive.
    // After a no the confirmation is not put any more.
    EXPECT_EQ(asked, std::vector<std::string>{"replace"});
    EXPECT_FALSE(session.task.warning);
    EXPECT_EQ(files.read("C:\\Backups\\P1.ZIP"), "last good copy");
    EXPECT_EQ(files.read(data + "P1.ZIP"), "earlier archive");
}

TEST_F(BackUpTest, AFailedBackUpKeepsTheLastGoodCopyAndStoresNoDate) {
    files.write("C:\\Backups\\P1.ZIP", "last good copy");
    // A disc that fills up while the archive is copied onto it.
    home.faults.failAfter(1, FaultyCalls::Fault::FromThenOn, "Backups");
    EXPECT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Unsuccessful);
    home.faults.heal();
    EXPECT_EQ(files.read("C:\\Backups\\P1.ZIP"), "last good copy");
    EXPECT_TRUE(trimRight(lastBackUp()).empty());
    // The target is remembered even though the run failed; only the date depends on success.
    EXPECT_EQ(session.installation.exportPath, "C:\\BACKUPS\\");
    EXPECT_THAT(console.text, HasSubstr("*** Failed ***"));

    // A tool that leaves an archive behind but says that it failed.
    files.makeFolder("C:\\Tools\\");
    // The script finds the drive from its own path, writes the two bytes PK as the archive and
    // exits with 2. The exit status has to count, not the presence of a file.
    files.write("C:\\Tools\\HALFZIP.EXE",
                "#!/bin/sh\nprintf 'PK' > \"$(dirname \"$0\")/../Jobs/P 1/P1.zip\"; exit 2");
    files.open("C:\\Tools\\HALFZIP.EXE", os::Access::Read).makeExecutable();
    session.installation.zipPath = "C:\\Tools\\";
    session.installation.zipExe = "HALFZIP.EXE";
    EXPECT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Unsuccessful);
    EXPECT_EQ(files.read("C:\\Backups\\P1.ZIP"), "last good copy");
}

TEST_F(BackUpTest, AFailureAtAnyStepKeepsTheLastGoodCopyAndTheProject) {
    int failures = 0;
    // Each round lets the fault strike one step later, until a round passes without meeting it.
    // That round has to complete and ends the loop.
    for (int step = 0;; ++step) {
        files.write("C:\\Backups\\P1.ZIP", "last good copy");
        // A completed round leaves its date behind, which would break the check for an empty date
        // in a later failing round.
        setDescByRef(session.db(), "0BK", "");
        std::map<std::string, std::string> before = contents();
        home.faults.failAfter(step, FaultyCalls::Fault::Once);
        BackUpOutcome outcome = BackUpOutcome::Unsuccessful;
        // A failure may come back as an outcome or as an exception. With an exception, outcome
        // keeps its starting value and the round counts as failed.
        try {
            outcome = backUp("C:\\Backups\\");
        } catch (const Error&) {
        }
        const bool struck = home.faults.struck();
        home.faults.heal();
        // A run broken off by the fault can leave its lock behind, which would get in the way of
        // the next round.
        clearStaleLock(files, data);

        // The target holds the last good copy or this run's whole archive, and nothing in between.
        const std::string copy = files.read("C:\\Backups\\P1.ZIP");
        // The copy counts as whole only if it matches the project's own archive byte for byte; an
        // archive cut short at the target fails here.
        const bool whole = files.fileExists(data + "P1.zip") && copy == files.read(data + "P1.zip");
        EXPECT_TRUE(copy == "last good copy" || whole) << "step " << step;
        if (outcome == BackUpOutcome::Completed) {
            EXPECT_TRUE(whole) << "step " << step;
            EXPECT_FALSE(trimRight(lastBackUp()).empty()) << "step " << step;
        } else {
            EXPECT_TRUE(trimRight(lastBackUp()).empty()) << "step " << step;
            ++failures;
        }
        // Only the archive and the date of the back-up change in the project.
        std::vector<std::string> differences = differencesFrom(before);
        // The date lies in POPPM, so its table, index and memo files may differ along with the
        // archive. Anything else that differs fails the test.
        std::erase_if(differences, [](const std::string& difference) {
            return difference.ends_with(" P1.zip") || difference.ends_with(" POPPM.DBF") ||
                   difference.ends_with(" POPPM.CDX") || difference.ends_with(" POPPM.FPT");
        });
        EXPECT_THAT(differences, testing::IsEmpty()) << "step " << step;
        if (!struck) {
            ASSERT_EQ(outcome, BackUpOutcome::Completed);
            break;
        }
    }
    // At least four rounds must have failed, or the faults hardly touched the back-up and the loop
    // proved little.
    EXPECT_GT(failures, 3);
}

TEST_F(BackUpTest, ABatchFileChosenAsTheToolIsCalledWithTheSameArguments) {
    files.makeFolder("C:\\My Tools\\");
    // The three arguments are -a, the archive and the folder, and they must arrive with their
    // quotes. In batch language a batch file started without CALL does not return, so the copy to
    // the target would never run.
    files.write("C:\\My Tools\\Convert.BAT",
                "@ECHO OFF\r\nECHO converting\r\n\"C:\\Korlith\\VELZIP.EXE\" %1 %2 %3");
    session.installation.zipPath = "C:\\My Tools\\";
    session.installation.zipExe = "Convert.BAT";
    ASSERT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Completed) << console.text;
    EXPECT_THAT(console.text, HasSubstr("converting"));
    EXPECT_EQ(runCommand({"unzip", "-t", files.hostPath("C:\\Backups\\P1.ZIP")}).status, 0);
}

TEST_F(BackUpTest, ProjectNumberCannotActAsAPathOrPattern) {
    // Each character that a file name cannot hold becomes one underscore and trailing blanks go,
    // while dots stay: the backslashes, the star and the question mark give four underscores here.
    EXPECT_EQ(maintenance::archiveStem("..\\..\\X*?  "), ".._.._X__");
    EXPECT_EQ(maintenance::archiveStem("A/B:\"C\"<>|"), "A_B__C____");
    session.project.project = "..\\P*";
    ASSERT_EQ(backUp("C:\\Backups\\"), BackUpOutcome::Completed) << console.text;
    EXPECT_TRUE(files.fileExists("C:\\Backups\\.._P_.ZIP"));
    EXPECT_FALSE(files.fileExists("C:\\Jobs\\P.ZIP"));
}

} // namespace
} // namespace korlith::test
