/*
 * Drives the back-up, restore, tool-location and old-back-up screens as a user would and checks
 * what they show and what they leave in the project tables, the session and the INI file. The
 * fixture registers the screens and makes a target folder; each test starts one screen, answers
 * boxes and forms in the order they come up, and looks at the stored data last. A run that reaches
 * the zip tool goes through a console with pauses, so passPauses() has to take it to its end
 * before the next form can be expected.
 */
#include "database/code_lookups.h"
#include "maintenance/back_up.h"
#include "maintenance/forms/back_up_form.h"
#include "maintenance/project_copy.h"
#include "maintenance/screens.h"
#include "platform/base/text.h"
#include "projects/forms/other_utilities_form.h"
#include "projects/forms/project_selection_form.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using maintenance::BackUpForm;
using maintenance::Copying;
using testing::HasSubstr;

class BackUpScreens : public testing::Test, public ProjectCopy {
protected:
    BackUpScreens() {
        maintenance::addScreens(screens);
        files.makeFolder("C:\\Backups\\");
    }

    /// Goes on at each "Pause" of the batch file until its console is gone, the first time with a letter, as
    /// the console asks for any key.
    void passPauses() {
        // A console that never closes fails at the sixth round instead of looping for ever. The
        // assertion leaves only this helper, so the calling test goes on and its next expectation
        // fails as well.
        for (int pauses = 0; driver.front() == "CONSOLE"; ++pauses) {
            ASSERT_LT(pauses, 5);
            if (pauses == 0) {
                EXPECT_EQ(driver.focused(), "Continue");
                const std::string shown = driver.text("Output");
                driver.key("N");
                // The output is read before the key goes in, because either sign proves that the
                // letter was taken: the console has gone, or its text has moved on.
                EXPECT_TRUE(driver.front() != "CONSOLE" || driver.text("Output") != shown);
            } else {
                driver.press("Continue");
            }
        }
    }
};

TEST_F(BackUpScreens, BackUpSaysItsOutcomeAndWarnsBeforeReplacingAnArchive) {
    // The date becomes the stored date of the back-up. With day 2 and month 5, a swap of the two
    // would show in the check at the end.
    session.clock.set(Date(2026, 5, 2));
    driver.start([this] { BackUpForm(session, Copying::BackUp).run(); });
    driver.expectForm("BACKUP");
    EXPECT_EQ(driver.text("ExportPath"), "C:\\$INCOMING\\");
    EXPECT_EQ(driver.text("DataLocation"), data);
    driver.press("GetPath");
    driver.choose("C:\\Backups\\");
    // The chosen folder comes back in upper case, and the question and the stored path use that
    // spelling.
    EXPECT_EQ(driver.text("ExportPath"), "C:\\BACKUPS\\");
    driver.press("BackUp");
    EXPECT_EQ(driver.answer("Yes").text, "Back-Up this project to: C:\\BACKUPS\\\n");
    driver.expectForm("CONSOLE");
    EXPECT_THAT(driver.text("Output"), HasSubstr("Insert Removable Disc"));
    passPauses();
    driver.expectForm("BACKUP");
    EXPECT_EQ(driver.text("Message"), "Back-Up Completed");

    // Again: the archive there is only replaced after the warning.
    driver.press("BackUp");
    driver.expectForm("BACKWARN");
    EXPECT_EQ(driver.focused(), "Cancel");
    driver.key("Esc");
    driver.expectForm("BACKUP");
    // Cancelling at the warning also clears "Back-Up Completed" of the first run, so the screen
    // cannot claim success for a run that did not take place.
    EXPECT_EQ(driver.text("Message"), "");
    driver.press("Quit");
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(trimRight(getDescByRef(session.db(), "0BK")), "02/05/2026");
}

TEST_F(BackUpScreens, ARestoreThatTookEndsTheProgram) {
    // The archive is made directly, with both questions answered yes, so that the screen under
    // test is the restore alone.
    ASSERT_EQ(maintenance::backUp(session, "C:\\Backups\\",
                                  {[] { return true; }, [](const std::string&) { return true; }, &console}),
              maintenance::BackUpOutcome::Completed);
    session.closeDatabase();
    // LATER comes in after the archive was made. If it is missing at the end, the tables are those
    // of the archive.
    addCompany("LATER");
    driver.start([this] { BackUpForm(session, Copying::Restore).run(); });
    driver.expectForm("RESTORE");
    EXPECT_EQ(driver.text("ExportPath"), "C:\\BACKUPS\\");
    driver.press("Restore");
    driver.expectForm("WARNREST");
    EXPECT_EQ(driver.focused(), "Cancel");
    driver.press("Continue");
    EXPECT_EQ(driver.answer("Yes").text, "Restore Data from Back-up\n");
    passPauses();
    // The closing box has OK as its answer, and after it the whole program ends, not just the
    // form.
    const BoxText quit = driver.answer("OK");
    EXPECT_EQ(quit.title, "Quit");
    EXPECT_EQ(quit.text, "Sorry - You Now Have To Exit and ReLoad Korlith System\n");
    EXPECT_TRUE(driver.programEnded());
    EXPECT_FALSE(session.db().popnm().find(POPNM::POPNM, "LATER").onRow());
}

TEST_F(BackUpScreens, ABackUpMadeFromTheRestoreWarningIsTheOneRestored) {
    ASSERT_EQ(maintenance::backUp(session, "C:\\Backups\\",
                                  {[] { return true; }, [](const std::string&) { return true; }, &console}),
              maintenance::BackUpOutcome::Completed);
    session.closeDatabase();
    addCompany("LATER");
    driver.start([this] { BackUpForm(session, Copying::Restore).run(); });
    driver.press("Restore");
    driver.expectForm("WARNREST");
    // The nested form makes a second archive, now with LATER in it, over the first one. Hence
    // BACKWARN comes up here, and LATER must survive the restore.
    driver.press("BackUpNow");
    driver.expectForm("BACKUP");
    driver.press("BackUp");
    driver.expectForm("BACKWARN");
    EXPECT_THAT(driver.text("Advice"), HasSubstr("C:\\BACKUPS\\"));
    driver.press("Continue");
    driver.answer("Yes");
    passPauses();
    EXPECT_EQ(driver.text("Message"), "Back-Up Completed");
    // Leaving the nested back-up returns to the warning, not to the restore screen, and the
    // restore still has to be confirmed there.
    driver.press("Quit");
    driver.expectForm("WARNREST");
    driver.press("Continue");
    driver.answer("Yes");
    passPauses();
    EXPECT_EQ(driver.answer().title, "Quit");
    ASSERT_TRUE(driver.programEnded());
    EXPECT_TRUE(session.db().popnm().find(POPNM::POPNM, "LATER").onRow());
}

TEST_F(BackUpScreens, ARefusedTargetIsSaidAndTheScreenStays) {
    driver.start([this] { BackUpForm(session, Copying::BackUp).run(); });
    driver.press("GetPath");
    // An empty choice stands for a cancelled chooser. It empties the path, and the back-up is then
    // refused instead of falling back on the earlier folder.
    driver.choose("");
    EXPECT_EQ(driver.text("ExportPath"), "");
    driver.press("BackUp");
    const BoxText refusal = driver.answer();
    EXPECT_EQ(refusal.title, "Error");
    EXPECT_THAT(refusal.text, HasSubstr("Korlith Database Exists in Back-Up Path."));
    driver.expectForm("BACKUP");
}

TEST_F(BackUpScreens, TheHubOpensTheScreensOnceTheyAreThere) {
    files.erase("C:\\Korlith\\VELZIP.EXE");
    // With neither the tool nor a stored path to it, the buttons still work; the lack is told only
    // when a back-up is asked for, and the location screen opens in place of the back-up.
    session.installation.zipPath = session.installation.zipExe = "";
    driver.start([this] { projects::OtherUtilitiesForm(session).run(); });
    driver.press("Import / Export Back-Up & Restore");
    for (const char* opener : {"BackUp", "Restore", "ZipLocation"})
        EXPECT_TRUE(driver.isEnabled(opener)) << opener;
    driver.press("BackUp");
    const BoxText missing = driver.answer();
    EXPECT_EQ(missing.title, "Can't back-up Without VELZIP");
    driver.expectForm("ZIPLOC");
    driver.key("Esc");
    driver.expectForm("OTHUTILS");
}

TEST_F(BackUpScreens, TheZipToolLocationChangesOnlyWhenSaved) {
    files.makeFolder("C:\\My Tools\\");
    files.write("C:\\My Tools\\Convert.BAT", "@ECHO OFF");
    openScreen(Screen::ZIPLOC, "ZIPLOC", 2);
    EXPECT_EQ(driver.text("ZipPath"), "C:\\Korlith\\");
    driver.press("GetTool");
    // A cancelled chooser leaves the tool as it was, unlike the cancelled folder chooser of the
    // back-up screen, which empties its path.
    driver.choose("");
    EXPECT_EQ(driver.text("ZipExe"), "VELZIP.EXE");
    driver.press("GetTool");
    driver.choose("C:\\My Tools\\Convert.BAT");
    // The chosen file is split after its last backslash: the folder keeps the backslash and the
    // name keeps its case.
    EXPECT_EQ(driver.text("ZipPath"), "C:\\My Tools\\");
    EXPECT_EQ(driver.text("ZipExe"), "Convert.BAT");
    driver.key("Esc");
    // Esc drops the choice, so the session still names the old tool; the same choice is then made
    // again and saved.
    EXPECT_EQ(session.installation.zipExe, "VELZIP.EXE");

    driver.press("GetTool");
    driver.choose("C:\\My Tools\\Convert.BAT");
    driver.press("Save");
    ASSERT_TRUE(driver.finished());
    const std::vector<std::string> ini = splitLines(files.read("C:\\Korlith\\Korlith.INI"));
    // The index counts from zero, so the folder is the eighth line of the INI file and the name
    // the ninth. A shorter file makes at() throw, which fails the test.
    EXPECT_EQ(ini.at(7), "C:\\My Tools\\");
    EXPECT_EQ(ini.at(8), "Convert.BAT");
}

TEST_F(BackUpScreens, AnOldBackUpIsWarnedOfUntilTheWarningIsSwitchedOff) {
    {
        // The block closes this database before the screen opens the project through the session.
        const Database db(engine, data);
        setDescByRef(db, "0BK", "01/01/2026");
        setFlagByRef(db, "0BK", true);
    }
    // Eight days after the stored date the warning is due.
    session.clock.set(Date(2026, 1, 9));
    openScreen(Screen::WARNBACK, "WARNBACK");
    EXPECT_EQ(driver.focused(), "Ok");
    EXPECT_THAT(driver.text("Notice"), HasSubstr("This project has not been backed up since 01/01/2026."));
    driver.press("DontShow");
    driver.press("Ok");
    ASSERT_TRUE(driver.finished());
    // The switch has to reach both the table, for later runs, and the open session.
    EXPECT_FALSE(getFlagByRef(session.db(), "0BK"));
    EXPECT_FALSE(session.project.backupWarning);
}

} // namespace
} // namespace korlith::test
