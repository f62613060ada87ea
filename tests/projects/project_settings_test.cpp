/*
 * Checks the rules behind the settings forms by calling their functions directly, with no form in
 * between. Project details are read into a structure, changed there and saved, and the rows are
 * then read back to see which fields a save touches and what a refusal leaves alone. The defaults
 * for new projects are separate table files in the program folder, copied from the open project.
 * The search for the zip tool works on the session's configuration in memory.
 */
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "projects/project_defaults.h"
#include "projects/project_details.h"
#include "projects/project_settings_fixture.h"
#include "projects/workstation_settings.h"
#include "support/failure_of.h"

namespace korlith::projects {
namespace {

using test::refusalOf;

using testing::ElementsAre;
using testing::HasSubstr;

// Index 0 is Sunday and index 6 Saturday. The text lists the days off, and blank text means the
// usual weekend, so a week without days off needs a word of its own, NONE.
TEST(WorkingDays, AreTheDaysThatTheTextDoesNotName) {
    const std::array<bool, 7> weekdays = {false, true, true, true, true, true, false};
    const std::array<bool, 7> everyDay = {true, true, true, true, true, true, true};
    EXPECT_EQ(workingDays(""), weekdays);
    EXPECT_EQ(workingDays("   "), weekdays);
    EXPECT_EQ(workingDays("SAT,SUN,"), weekdays);
    EXPECT_EQ(workingDays("NONE"), everyDay);
    // Friday is index 5 and Monday index 1. The order of the names does not matter, and the
    // weekend is worked because the text does not name it.
    EXPECT_EQ(workingDays("FRI,MON,"), (std::array<bool, 7>{true, false, true, true, true, false, true}));

    // Names are written in week order with a comma after each, so "SAT,SUN," read and written
    // again becomes "SUN,SAT,".
    EXPECT_EQ(nonWorkingDays(weekdays), "SUN,SAT,");
    EXPECT_EQ(nonWorkingDays(everyDay), "NONE");
    // Six days off is the most that a save accepts, which makes 6 * 4 = 24 characters.
    EXPECT_EQ(nonWorkingDays({false, false, false, false, false, false, true}), "SUN,MON,TUE,WED,THU,FRI,");
}

TEST_F(ProjectSettingsTest, AProjectWithoutSettingsRowsShowsTheirDefaultsAndSavesThemExactly) {
    ProjectDetails details = readProjectDetails(session.db(), "P1");
    // The number keeps the padding of its field, while the title comes trimmed.
    EXPECT_EQ(details.number, "P1        ");
    EXPECT_EQ(details.title, "Library");
    EXPECT_EQ(details.workingDayCount(), 5);
    EXPECT_EQ(details.transNoLabel, "Trans. No.");
    EXPECT_FALSE(details.usDates);
    // The loop runs over the list of flags itself, so a flag added there is covered. at() throws
    // if reading left its key out.
    for (const SettingFlag& flag : settingFlags())
        EXPECT_FALSE(details.flags.at(std::string(flag.row.key()))) << flag.row.key();

    details.title = "Library and archive";
    saveProjectDetails(session, details);
    const Database& db = session.db();
    // The defaults that were merely shown become stored rows, although only the title was changed.
    EXPECT_EQ(trimRight(getDescByRef(db, "0-2")), "SUN,SAT,");
    EXPECT_EQ(trimRight(getDescByRef(db, "0TR")), "Trans. No.");
    EXPECT_EQ(trimRight(getDescByRef(db, "0DT")), "UK");
    // No default text is put into this description.
    EXPECT_EQ(findCode(db, "0SD").trimmed(POPPM::DESCRIP), "");
    EXPECT_EQ(db.poppj().find(POPPJ::POPPJ, "P1").trimmed(POPPJ::PROJTITLE), "Library and archive");
    // The open session holds its own copy of the title, which has to follow the table.
    EXPECT_EQ(trimRight(session.project.projTitle), "Library and archive");
}

TEST_F(ProjectSettingsTest, SavingWritesEachRowAndLeavesTheRowsOtherFieldsAlone) {
    const Database& db = session.db();
    // These rows carry texts besides their flags. They are filled beforehand to show that setting
    // a flag leaves the description and the comment of its row alone.
    setDescByRef(db, "0SD", "ISSUE SHEET");
    setCommentByRef(db, "0BP", "C:\\ATTACHMENTS\\");
    setDescByRef(db, "0BK", "01/02/2026");
    setDescByRef(db, "0DT", "US");

    ProjectDetails details = readProjectDetails(db, "P1");
    EXPECT_TRUE(details.usDates);
    details.working = {true, true, true, true, true, true, true};
    details.transNoLabel = "Their Ref.";
    // One flag differs from the rest, so a save that gave every row the same value would be
    // noticed.
    for (auto& [code, flag] : details.flags)
        flag = code != "0NP";
    saveProjectDetails(session, details);

    EXPECT_EQ(trimRight(getDescByRef(db, "0-2")), "NONE");
    EXPECT_EQ(trimRight(getDescByRef(db, "0TR")), "Their Ref.");
    EXPECT_EQ(trimRight(getDescByRef(db, "0DT")), "US");
    for (const SettingFlag& flag : settingFlags())
        EXPECT_EQ(getFlagByRef(db, flag.row), flag.row.key() != "0NP") << flag.row.key();
    EXPECT_EQ(trimRight(getDescByRef(db, "0SD")), "ISSUE SHEET");
    EXPECT_EQ(trimRight(getDescByRef(db, "0BK")), "01/02/2026");
    EXPECT_EQ(getCommentByRef(db, "0BP"), "C:\\ATTACHMENTS\\");

    // Reading back turns the stored NONE into seven working days again.
    const ProjectDetails again = readProjectDetails(db, "P1");
    EXPECT_EQ(again.workingDayCount(), 7);
    EXPECT_EQ(again.flags, details.flags);
}

TEST_F(ProjectSettingsTest, AWeekWithoutWorkAndAVanishedHeaderAreTurnedDownWithNothingWritten) {
    ProjectDetails details = readProjectDetails(session.db(), "P1");
    details.title = "Changed";
    // The empty braces set all seven days to false.
    details.working = {};
    EXPECT_EQ(refusalOf([&] { saveProjectDetails(session, details); }),
              "You will need to set some days of the week as being 'Working Days'.");
    // One working day gets past the first check, so the second refusal is due to the number, for
    // which there is no header row.
    details.working[3] = true;
    details.number = "P2";
    EXPECT_EQ(refusalOf([&] { saveProjectDetails(session, details); }), "Project Has Vanished");
    // Both checks come before the first write. If the code rows were written before the header was
    // looked up, they would be left behind here.
    const Database& db = session.db();
    EXPECT_EQ(db.poppj().find(POPPJ::POPPJ, "P1").trimmed(POPPJ::PROJTITLE), "Library");
    EXPECT_FALSE(codeExists(db, "0-2"));
    EXPECT_FALSE(codeExists(db, "0TR"));
}

TEST_F(ProjectSettingsTest, TheLogoIsTheBitmapsBytesAndAnythingElseIsTurnedDown) {
    const Database& db = session.db();
    const std::string bitmap = bitmapBytes();
    setReportLogo(db, "P1", bitmap);
    EXPECT_EQ(db.poppj().find(POPPJ::POPPJ, "P1")[POPPJ::LOGO], bitmap);
    // The second text begins with BM, the signature of a bitmap file, so looking at two bytes is
    // not enough. Empty bytes are refused as well, because removing the logo has a function of its
    // own.
    for (const std::string& other : {pngBytes(), std::string("BM not a picture at all"), std::string()}) {
        EXPECT_EQ(refusalOf([&] { setReportLogo(db, "P1", other); }),
                  "The file chosen is not a bitmap picture, and cannot be the report logo.");
    }
    // A refused picture leaves the earlier logo in place.
    EXPECT_EQ(db.poppj().find(POPPJ::POPPJ, "P1")[POPPJ::LOGO], bitmap);
    clearReportLogo(db, "P1");
    EXPECT_EQ(db.poppj().find(POPPJ::POPPJ, "P1")[POPPJ::LOGO], "");
}

TEST_F(ProjectSettingsTest, TheDefaultsForNewProjectsCopyEveryLiveRowButTheOwnOrganisation) {
    // Of these four, ARCH and the print shop are copied, the latter in spite of its empty name.
    // The own organisation is left out, and so is GONE, whose row is marked deleted.
    addCompany(ownOrganisation, "Our Team");
    addCompany("ARCH", "Architects");
    addCompany(printShop, "");
    addCompany("GONE", "Gone Ltd", true);
    const Database& db = session.db();
    setReportLogo(db, "P1", bitmapBytes());
    setDescByRef(db, {CodeList::Reasons, "FC"}, "FOR CONSTRUCTION");
    setCommentByRef(db, {CodeList::Reasons, "FC"}, "Issued for construction");
    // A file of the defaults saved earlier is replaced.
    files.write("C:\\Korlith\\POPNM.DBF", "old");

    saveProjectDefaults(session);
    EXPECT_THAT(readByPeer("C:\\Korlith\\POPNM.DBF", {"NAMEREF", "NAME"}),
                ElementsAre("ARCH|Architects", "COPYSHOP|"));
    EXPECT_THAT(readByPeer("C:\\Korlith\\POPPJ.DBF", {"PROJECTNO", "PROJTITLE"}), ElementsAre("P1|Library"));
    // The logo is read through a cursor to show that the picture is carried over with the header
    // row.
    table::Cursor header = engine.open("C:\\Korlith\\POPPJ.DBF").cursor();
    header.first();
    EXPECT_EQ(header[POPPJ::LOGO], bitmapBytes());
    // The first row was in the project before this test added its reason.
    EXPECT_THAT(readByPeer("C:\\Korlith\\POPPM.DBF", {"DESIGNATOR", "CODE", "DESCRIP"}),
                ElementsAre("0|-1|1.10", "S|FC|FOR CONSTRUCTION"));
    table::Cursor reason = engine.open("C:\\Korlith\\POPPM.DBF").cursor();
    // The reason is the second of the two rows, hence last().
    reason.last();
    EXPECT_EQ(reason[POPPM::COMMENT], "Issued for construction");
}

TEST_F(ProjectSettingsTest, ADefaultsCopyThatFailsIsReportedAndTheOthersAreStillWritten) {
    // The first save creates the files, so that there is a table to hold. It has no companies yet,
    // which is why its row count is still 0 at the end.
    saveProjectDefaults(session);
    addCompany("ARCH", "Architects");
    // Another workstation is making a project from the companies of the defaults.
    table::Engine other(files);
    const table::Table held = other.open("C:\\Korlith\\POPNM.DBF", table::Sharing::Exclusive);
    // This gives the code table a change too, which shows whether its copy went ahead after the
    // failed one.
    setDescByRef(session.db(), {CodeList::Sizes, "A1"}, "A1");
    try {
        saveProjectDefaults(session);
        // Without this line a save that threw nothing would skip the handler and let the checks in
        // it pass unseen.
        ADD_FAILURE() << "The copy over a table in use was called saved.";
    } catch (const Error& failure) {
        // The message names the table that failed and leaves out one that was written.
        EXPECT_THAT(failure.what(), HasSubstr("could not all be saved"));
        EXPECT_THAT(failure.what(), HasSubstr("POPNM.DBF"));
        EXPECT_THAT(failure.what(), testing::Not(HasSubstr("POPPM.DBF")));
    }
    // ARCH did not get into the held table, but the size A1 did reach the other one.
    EXPECT_EQ(held.rowCount(), 0u);
    EXPECT_THAT(readByPeer("C:\\Korlith\\POPPM.DBF", {"DESIGNATOR", "CODE"}), ElementsAre("0|-1", "Z|A1"));
}

TEST_F(ProjectSettingsTest, TheZipToolIsTheConfiguredOneOrElseTheOneInTheProgramFolder) {
    Installation& installation = session.installation;
    installation.zipPath = "C:\\TOOLS\\";
    installation.zipExe = "ZIP.EXE";
    // A search that finds nothing leaves the configured names as they were.
    EXPECT_FALSE(findZipTool(session));
    EXPECT_EQ(installation.zipExe, "ZIP.EXE");
    files.write("C:\\Korlith\\VELZIP.EXE", "tool");
    EXPECT_TRUE(findZipTool(session));
    EXPECT_EQ(installation.zipPath + installation.zipExe, "C:\\Korlith\\VELZIP.EXE");
    // Found here, it is written only with the next change of the configuration.
    EXPECT_FALSE(files.fileExists(installation.iniFile()));

    // With both tools present the configured one wins. Its names are set again because the search
    // before replaced them.
    files.makeFolder("C:\\TOOLS\\");
    files.write("C:\\TOOLS\\ZIP.EXE", "tool");
    installation.zipPath = "C:\\TOOLS\\";
    installation.zipExe = "ZIP.EXE";
    EXPECT_TRUE(findZipTool(session));
    EXPECT_EQ(installation.zipPath, "C:\\TOOLS\\");
}

} // namespace
} // namespace korlith::projects
