/*
 * Plays a user at the maintenance screens for updating the program and the projects' databases,
 * and checks what is left behind. A test first sets up the session, and where it needs them a web
 * server or old databases, then opens a screen and feeds it key presses and answers through the
 * driver. Session, files, engine and driver are shared state, so what a screen does is read back
 * from them: the session's fields, the INI file, the stored version of a database. The steps for
 * the driver must follow the order in which the screens ask, since a box left unanswered holds up
 * what comes after it.
 */
#include "core/configuration.h"
#include "database/layouts.h"
#include "database/make_tables.h"
#include "database/upgrade.h"
#include "maintenance/project_copy.h"
#include "maintenance/screens.h"
#include "platform/base/text.h"
#include "projects/forms/project_list_form.h"
#include "projects/project_list.h"
#include "support/older_project.h"
#include "support/web_server.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using testing::HasSubstr;

// Registers the maintenance screens before each test, so that they can be opened by their Screen
// value; the session, files and driver that the tests use come with ProjectCopy.
class UpdateScreens : public testing::Test, public ProjectCopy {
protected:
    UpdateScreens() { maintenance::addScreens(screens); }

    // Counts from 1, as an editor shows the file. The file is read afresh on each call, and at()
    // throws when it has fewer lines, so a shortened file fails the test instead of passing as an
    // empty line.
    std::string iniLine(size_t number) const {
        return splitLines(files.read("C:\\Korlith\\Korlith.INI")).at(number - 1);
    }
};

TEST_F(UpdateScreens, TheUpdateFolderChangesOnlyWhenSaved) {
    session.installation.updateLocation = "TEMPDIR";
    files.makeFolder("C:\\Shared\\");
    openScreen(Screen::CHECKUPDATELOCATION, "CHECKUPDATELOCATION", 2);
    EXPECT_EQ(driver.text("UpdateLocation"), "TEMPDIR");
    driver.press("GetFolder");
    driver.choose("C:\\Shared\\");
    // The choice has reached the box but not yet the session; Esc then has to drop it, which the
    // unchanged TEMPDIR shows.
    EXPECT_EQ(driver.text("UpdateLocation"), "C:\\Shared\\");
    driver.key("Esc");
    EXPECT_EQ(session.installation.updateLocation, "TEMPDIR");

    // The form comes up a second time after Esc, so Clear and Save work on the folder that was
    // kept. An empty folder is a value that may be saved.
    driver.expectForm("CHECKUPDATELOCATION");
    driver.press("Clear");
    driver.press("Save");
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(session.installation.updateLocation, "");
    EXPECT_EQ(iniLine(17), "");
}

TEST_F(UpdateScreens, TheProgressAreaShowsOnlyOnceADownloadIsAccepted) {
    // The server has to exist before the session is pointed at it, because its address is known
    // only then.
    WebServer site;
    // Given in turn: two checks find version 1.11, the third 1.10.
    site.serve("/KorlithLatest.html", {"PRODUCT: Korlith\r\nVERSION: 1.11\r\n"});
    site.serve("/KorlithLatest.html", {"PRODUCT: Korlith\r\nVERSION: 1.11\r\n"});
    site.serve("/KorlithLatest.html", {"PRODUCT: Korlith\r\nVERSION: 1.10\r\nSUBVER : \r\n"});
    session.installation.updateSite = site.address("/");
    session.installation.updatePublicKey = "RWTxR13GJ5C8Q1aXzTtihUKtcKl6EtYiGfekZ9ZP7dtKxxgM+M81Yz4p";
    openScreen(Screen::ONLINEUPDATE, "ONLINEUPDATE");
    EXPECT_FALSE(driver.isVisible("ProgressArea"));
    driver.press("CheckNow");
    // The answer gives back the box that it closed, so title and button are handled in one step.
    // No must leave the progress area hidden and the button ready for another check.
    EXPECT_EQ(driver.answer("No").title, "Download Update");
    EXPECT_FALSE(driver.isVisible("ProgressArea"));
    EXPECT_TRUE(driver.isEnabled("CheckNow"));

    // The archive is not there: the download fails, and the screen stays for another try.
    driver.press("CheckNow");
    // Yes starts the download, which shows the progress area; the area then stays in view after
    // the failure, unlike after No.
    driver.answer("Yes");
    const BoxText failed = driver.answer();
    EXPECT_EQ(failed.title, "Problem");
    EXPECT_THAT(failed.text, HasSubstr("Error:"));
    EXPECT_TRUE(driver.isVisible("ProgressArea"));
    EXPECT_TRUE(driver.isEnabled("CheckNow"));
    EXPECT_EQ(driver.text("Message"), "");

    // The next check times its own requests.
    session.clock.set(Date(2026, 5, 6), "09:08:07");
    driver.press("CheckNow");
    const BoxText upToDate = driver.answer();
    EXPECT_EQ(upToDate.title, "System up-to-date");
    EXPECT_THAT(upToDate.text, HasSubstr("No Update found:\n"));
    EXPECT_EQ(driver.text("Started"), "09:08:07");
    // Nothing is downloaded when the version found is no newer, so the size stands at 0.
    EXPECT_EQ(driver.text("FileSize"), "0");
}

TEST_F(UpdateScreens, TheProgressAreaFollowsTheDownloadAndABadSignatureInstallsNothing) {
    WebServer site;
    site.serve("/KorlithLatest.html", {"PRODUCT: Korlith\r\nVERSION: 1.11\r\n"});
    // The archive's address comes from the download folder and the version without its dot:
    // "updates" and 1.11 give /updates/Korlith111.zip. Its 300,000 bytes are the number that the
    // screen must show as both size and progress.
    site.serve("/updates/Korlith111.zip", {std::string(300'000, 'z')});
    // This text has no signature in it, so the archive arrives whole and is refused only
    // afterwards.
    site.serve("/updates/Korlith111.zip.minisig", {"untrusted comment: not a signature\n"});
    session.installation.updateSite = site.address("/");
    session.installation.updateDownloadFolder = "updates";
    session.installation.updatePublicKey = "RWTxR13GJ5C8Q1aXzTtihUKtcKl6EtYiGfekZ9ZP7dtKxxgM+M81Yz4p";
    // Opening a screen waits until it is closed, so it runs inside the driver's start while the
    // test goes on with the presses.
    driver.start([this] { screens.open(Screen::ONLINEUPDATE, session); });
    driver.press("CheckNow");
    driver.answer("Yes");
    const BoxText refused = driver.answer();
    EXPECT_THAT(refused.text, HasSubstr("failed its verification"));
    // The counts stay on the screen after the refusal: 300,000 of 300,000 bytes make 100 percent.
    EXPECT_EQ(driver.text("FileSize"), "300000");
    EXPECT_EQ(driver.text("Downloaded"), "300000");
    EXPECT_EQ(driver.text("Percent"), "100");
    EXPECT_FALSE(driver.text("Started").empty());
    // A refused archive must not be left at the place from which it would be installed.
    EXPECT_FALSE(files.fileExists("C:\\TEMP\\Korlith\\Korlith.zip"));
}

TEST_F(UpdateScreens, WithoutAnUpdateSiteTheScreensSaySo) {
    driver.start([this] { screens.open(Screen::SYSTEMUPDATES, session); });
    driver.press("OnlineUpdate");
    driver.press("CheckNow");
    EXPECT_THAT(driver.answer().text, HasSubstr("No update site is set"));
    // Esc leaves the online update and uncovers the system updates screen beneath it, whose next
    // button is pressed here.
    driver.key("Esc");
    driver.press("ModificationHistory");
    EXPECT_THAT(driver.answer().text, HasSubstr("No update site is set"));
}

TEST_F(UpdateScreens, EveryListedProjectIsBroughtToTheCurrentStructureFromTheProjectList) {
    makeDatabaseAt(engine, "C:\\Old\\A\\", firstVersion);
    makeDatabaseAt(engine, "C:\\Old\\C\\", firstVersion);
    // The session starts without an open project. The run has to open each project in turn, so the
    // same value is checked again at the end.
    session.project.dataLocation = noDataLocation;
    session.installation.docLocation = "C:\\$WorkStation\\";
    const table::Table list = projects::openProjectList(session);
    // The first entry is spelled as a std::pair to give the list its element type, which the
    // braced ones then take. All texts are plain character pointers, hence c_str() for the
    // project's own folder.
    for (const auto& [description, path] : {std::pair{"A older", "C:\\Old\\A\\"},
                                            {"B missing", "C:\\Old\\B\\"},
                                            {"C older", "C:\\Old\\C\\"},
                                            {"D current", data.c_str()}}) {
        table::Row row(projects::DTAFILES::structure());
        row.set(projects::DTAFILES::DESC, description).set(projects::DTAFILES::PATH, path);
        list.append(row);
    }
    driver.start([&] { projects::ProjectListForm(session, list).run(); });
    driver.expectForm("PICKDATA");
    ASSERT_TRUE(driver.isEnabled("SystemUpdates"));
    // The cursor is moved off the first row on purpose: after the run the list must stand on A
    // again, which would prove nothing if it had never left it.
    driver.focus("Grid1");
    driver.key("Down");
    ASSERT_EQ(upper(driver.text("DataPath")), "C:\\OLD\\B\\");
    driver.press("SystemUpdates");
    driver.expectForm("SYSTEMUPDATES");
    driver.press("UpdateAll");
    // Two questions guard the run. Yes to the first and No to the second must lead back to the
    // screen with the databases untouched.
    driver.answer("Yes");
    EXPECT_EQ(driver.answer("No").title, "Are You Sure");
    driver.expectForm("SYSTEMUPDATES");
    EXPECT_EQ(storedVersion(engine, "C:\\Old\\A\\"), versionText(firstVersion));

    driver.press("UpdateAll");
    driver.answer("Yes");
    driver.answer("Yes");
    // A completed run closes the updates screen as well and returns to the project list.
    driver.expectForm("PICKDATA");
    EXPECT_EQ(upper(driver.text("DataPath")), "C:\\OLD\\A\\");
    EXPECT_EQ(driver.focused(), "Grid1");
    // C is updated although B, listed before it, does not exist: a missing project is passed over
    // and does not end the run. B itself has no database to look at.
    for (const char* folder : {"C:\\Old\\A\\", "C:\\Old\\C\\", "C:\\Jobs\\P 1\\"})
        EXPECT_EQ(storedVersion(engine, folder), "1.10") << folder;
    // The run must put back what it changed in the session on the way: no project open, no
    // structure update under way, not view-only.
    EXPECT_EQ(session.project.dataLocation, noDataLocation);
    EXPECT_FALSE(session.updStru);
    EXPECT_FALSE(session.viewOnly());
}

TEST_F(UpdateScreens, ADamagedProjectStopsTheRunAndLeavesTheSessionAsItWas) {
    files.makeFolder("C:\\Broken\\");
    // The file bears the name of a real database container but holds plain text, so the project is
    // found and then cannot be opened.
    files.write("C:\\Broken\\" + std::string(containerName), "not a database");
    makeDatabaseAt(engine, "C:\\Old\\Z\\", firstVersion);
    session.project.dataLocation = noDataLocation;
    session.installation.docLocation = "C:\\$WorkStation\\";
    const table::Table list = projects::openProjectList(session);
    // The order matters: the damaged project comes before the sound one, so that Z keeping its
    // first version shows that the run stopped and did not carry on.
    for (const auto& [description, path] :
         {std::pair{"A broken", "C:\\Broken\\"}, {"Z older", "C:\\Old\\Z\\"}}) {
        table::Row row(projects::DTAFILES::structure());
        row.set(projects::DTAFILES::DESC, description).set(projects::DTAFILES::PATH, path);
        list.append(row);
    }
    driver.start([this] { screens.open(Screen::SYSTEMUPDATES, session); });
    driver.press("UpdateAll");
    driver.answer("Yes");
    driver.answer("Yes");
    EXPECT_THAT(driver.answer().text, HasSubstr("POPPM"));
    // Once the error has been answered the screen is closed too; no further box waits.
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(session.project.dataLocation, noDataLocation);
    EXPECT_FALSE(session.updStru);
    EXPECT_FALSE(session.viewOnly());
    EXPECT_EQ(storedVersion(engine, "C:\\Old\\Z\\"), versionText(firstVersion));
}

} // namespace
} // namespace korlith::test
