/*
 * Checks how a project's header row and its code rows become the settings in a Project, and when
 * the back-up warning is due. Tests write the code rows by reference, using their description,
 * comment, notes or flag, and then load a fresh Project. Loaded flags and the date order stay as
 * they were until the next load, while isBackupOverdue looks up the back-up date at each call. The
 * last test covers the project number as shown and needs no database.
 */
#include "core/project_settings.h"

#include "core/passwords.h"
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "support/project_database.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

/// A new project database, as made, with a header row.
class ProjectSettingsTest : public testing::Test, protected test::ProjectDatabase {
protected:
    ProjectSettingsTest() {
        installation.passwordKey = "this installation's key";
        table::Row header(POPPJ::structure());
        header.set(POPPJ::PROJECTNO, "H-101").set(POPPJ::PROJTITLE, "Hospital Wing");
        db.poppj().append(header);
    }

    // Starts from a new Project each time, so nothing from an earlier load can hide a setting that
    // was not read.
    Project loaded() {
        Project project;
        loadProjectSettings(db, installation, project);
        return project;
    }

    Installation installation;
};

TEST_F(ProjectSettingsTest, WithoutSettingsRowsEveryFlagIsFalseAndEveryTextEmpty) {
    const Project project = loaded();
    // Header texts keep the full width of their fields: 5 characters and 5 blanks make 10, and the
    // title's 13 and 67 make 80.
    EXPECT_EQ(project.project, "H-101     ");
    EXPECT_EQ(project.projTitle, "Hospital Wing" + std::string(67, ' '));
    // The default when no row gives the days. It comes without fill, whereas a stored description
    // arrives padded to 30.
    EXPECT_EQ(project.inhibitDays, "SAT,SUN,");
    for (const bool flag : {project.backupWarning, project.inclAddr, project.fullDist, project.allStatus,
                            project.sameDayDist, project.matrixDist, project.wwwLink})
        EXPECT_FALSE(flag);
    for (const std::string& text :
         {project.localBasePath, project.wwwBasePath, project.tessivo, project.wwwUserName,
          project.wwwPassword, project.wwwProxyUser, project.wwwProxyPassword, project.wwwProxyName,
          project.wwwProxyBypass, project.wwwProjCode})
        EXPECT_EQ(text, "");
    EXPECT_EQ(project.dateOrder, DateOrder::DayMonthYear);
    // There is no back-up date either, which would count as overdue if the flag were set. The flag
    // therefore has to be looked at first.
    EXPECT_FALSE(isBackupOverdue(db, project, Date(2026, 5, 1))) << "the warning's flag reads false";
}

TEST_F(ProjectSettingsTest, TheSettingsRowsAreLoadedAsStored) {
    setDescByRef(db, "0-2", "NONE");
    // Seven rows for the seven flags checked below.
    for (const CodeKey& row : {CodeKey("0BK"), CodeKey("0OA"), CodeKey("0FD"), CodeKey("0AS"), CodeKey("0SD"),
                               CodeKey("0MX"), CodeKey("0BP")})
        setFlagByRef(db, row, true);
    // The row 0BP serves three settings: its flag turns the web link on, its comment is the local
    // folder and its notes are the address of the attachments.
    setCommentByRef(db, "0BP", "S:\\ATTACH\\");
    setNotesByRef(db, "0BP", "HTTP://store.example/TESSIVODATA/H101/Attachments/");
    setCommentByRef(db, "1WQ", "USER0001");
    setNotesByRef(db, "1WQ", sealPassword(installation, "store secret"));
    setCommentByRef(db, "2WQ", "proxyman");
    // Stored without a seal on purpose: such a value must be taken as it stands, while the sealed
    // one above is opened with the installation's key.
    setNotesByRef(db, "2WQ", "plain from before");
    setCommentByRef(db, "3WQ", "proxy.office:8080");
    setNotesByRef(db, "3WQ", "*.office");
    setCommentByRef(db, "4WQ", "H101");
    // Only the beginning "US" matters, as the rest of the description does not prevent the
    // month-first order.
    setDescByRef(db, "0DT", "US ORDER");

    const Project project = loaded();
    EXPECT_EQ(project.inhibitDays, "NONE" + std::string(26, ' '));
    for (const bool flag : {project.backupWarning, project.inclAddr, project.fullDist, project.allStatus,
                            project.sameDayDist, project.matrixDist, project.wwwLink})
        EXPECT_TRUE(flag);
    EXPECT_EQ(project.localBasePath, "S:\\ATTACH\\");
    EXPECT_EQ(project.wwwBasePath, "HTTP://store.example/TESSIVODATA/H101/Attachments/");
    // No row holds this value; it is worked out from the address of the attachments.
    EXPECT_EQ(project.tessivo, "HTTP://store.example/");
    EXPECT_EQ(project.wwwUserName, "USER0001");
    EXPECT_EQ(project.wwwPassword, "store secret");
    EXPECT_EQ(project.wwwProxyUser, "proxyman");
    EXPECT_EQ(project.wwwProxyPassword, "plain from before") << "a value stored by an earlier version";
    EXPECT_EQ(project.wwwProxyName, "proxy.office:8080");
    EXPECT_EQ(project.wwwProxyBypass, "*.office");
    EXPECT_EQ(project.wwwProjCode, "H101");
    EXPECT_EQ(project.dateOrder, DateOrder::MonthDayYear);

    setDescByRef(db, "0DT", "us");
    EXPECT_EQ(loaded().dateOrder, DateOrder::DayMonthYear) << "only upper case counts";
}

TEST_F(ProjectSettingsTest, ThePasswordOfAnotherInstallationReadsAsEmpty) {
    Installation other;
    other.passwordKey = "another key";
    setNotesByRef(db, "1WQ", sealPassword(other, "their secret"));
    EXPECT_EQ(loaded().wwwPassword, "");
    // An empty password alone could also mean that none was stored. This check tells the two
    // apart.
    EXPECT_TRUE(isUnopenable(installation, getNotesByRef(db, "1WQ")));
}

TEST_F(ProjectSettingsTest, TheStoreRootLiesThreeFoldersAboveTheAttachments) {
    // Attachments, H101 and TESSIVODATA are dropped, with or without a closing slash. What stands
    // before them stays, so the third address keeps its dms folder.
    for (const auto& [attachments, root] : std::vector<std::pair<std::string, std::string>>{
             {"HTTP://store.example/TESSIVODATA/H101/Attachments/", "HTTP://store.example/"},
             {"HTTP://store.example/TESSIVODATA/H101/Attachments", "HTTP://store.example/"},
             {"HTTP://host/dms/TESSIVODATA/H101/Attachments/", "HTTP://host/dms/"},
         }) {
        setNotesByRef(db, "0BP", attachments);
        EXPECT_EQ(loaded().tessivo, root) << attachments;
    }
}

TEST_F(ProjectSettingsTest, TheBackUpWarningComesAfterAWeekOrWithoutABackUpDate) {
    setFlagByRef(db, "0BK", true);
    const Date today(2026, 5, 20);
    Project project = loaded();
    EXPECT_TRUE(isBackupOverdue(db, project, today)) << "no back-up date";
    // From the 13th to the 20th is 7 days, which is still in time; the 12th makes it 8.
    setDescByRef(db, "0BK", "13/05/2026");
    EXPECT_FALSE(isBackupOverdue(db, project, today)) << "exactly 7 days ago";
    setDescByRef(db, "0BK", "12/05/2026");
    EXPECT_TRUE(isBackupOverdue(db, project, today)) << "8 days ago";

    // Read day first, this would need a month 19. A date that cannot be read counts like a missing
    // one, so the warning comes.
    setDescByRef(db, "0BK", "05/19/2026");
    EXPECT_TRUE(isBackupOverdue(db, project, today)) << "a date of the other order is unreadable";
    setDescByRef(db, "0DT", "US");
    // The date order is held in the Project, so it has to be loaded again before the same text
    // reads as 19 May, one day ago.
    project = loaded();
    EXPECT_FALSE(isBackupOverdue(db, project, today)) << "read in the project's order";

    setFlagByRef(db, "0BK", false);
    // Without a date the warning would be due, so the false result shows that the flag decides.
    setDescByRef(db, "0BK", "");
    EXPECT_FALSE(isBackupOverdue(db, loaded(), today));
}

TEST_F(ProjectSettingsTest, TheHeaderRowInHandIsTaken) {
    table::Row second(POPPJ::structure());
    second.set(POPPJ::PROJECTNO, "H-202").set(POPPJ::PROJTITLE, "Car Park");
    const table::Cursor header = db.poppj().cursor();
    // A copy of the cursor is moved to the row just appended, to stand for a caller that already
    // has a certain header row in hand.
    table::Cursor onSecond = header;
    onSecond.goTo(db.poppj().append(second));
    Project project;
    loadProjectSettings(db, installation, project, &onSecond);
    EXPECT_EQ(project.project, "H-202     ");
    EXPECT_EQ(loaded().project, "H-101     ") << "without one, the first row";
}

TEST(ShownProjectNumber, DropsOnlyTheFillOfAFolderName) {
    // Each stored value except the empty one has 10 characters. Only one kind of fill is cut from
    // the end, either "_" or blanks: "AB_" loses its 7 blanks but keeps the "_" that then stands
    // last.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"P1________", "P1"},         // the folder name of a short number, taken as the number
        {"P1        ", "P1"},         // a number as typed
        {"A_B_______", "A_B"},        // a blank typed inside stays as its "_"
        {"AB_       ", "AB_"},        // an "_" typed at the end is no fill
        {"ABCDEFGHIJ", "ABCDEFGHIJ"}, // a full number has no fill
        {"__________", "__________"}, // nothing but "_" is left as it is
        {"", ""},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(shownProjectNumber(stored), shown) << stored;
}

} // namespace
} // namespace korlith
