/*
 * Tests changing a project's number, which can also rename its data folder and update the
 * workstation's project list. Each change first passes checkNewNumber, which refuses unfit numbers
 * and returns the padded form, and then changeProjectNumber, which talks to the user through three
 * callbacks. The fixture records what those callbacks receive, and the tests compare it with the
 * header rows, the folders and the list. The number, the folder and the list can end differently:
 * several tests check that the number is changed although a later step is declined or fails.
 */
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "projects/project_number.h"
#include "projects/project_settings_fixture.h"

namespace korlith::projects {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A number change whose questions are answered in turn, and whose messages are kept.
class NumberChangeTest : public ProjectSettingsTest {
protected:
    // Just the check runs here, so nothing in the project changes. An empty result means that the
    // number is accepted.
    std::string refusalOf(std::string_view typed) {
        try {
            checkNewNumber(session, typed);
        } catch (const Refusal& refusal) {
            return refusal.what();
        }
        return {};
    }

    void change(std::string_view number) {
        // A refusal from the check leaves by exception before the change begins. Titles are stored
        // in front of the texts, so one string shows both.
        changeProjectNumber(session, checkNewNumber(session, number),
                            {.message = [this](std::string_view text) { messages.emplace_back(text); },
                             .ask =
                                 [this](std::string_view text, std::string_view title) {
                                     asked.push_back(std::string(title) + ": " + std::string(text));
                                     return answer;
                                 },
                             .tell =
                                 [this](std::string_view text, std::string_view title) {
                                     told.push_back(std::string(title) + ": " + std::string(text));
                                 }});
    }

    /// Opens the project in another folder, as the program does after its restart.
    void reopen(std::string_view at) {
        // Closing comes first, so that the next use of the session's database opens the one in the
        // new folder instead of going on with the old.
        session.closeDatabase();
        session.project.dataLocation = at;
    }

    // The same answer is given to each question until a test sets another.
    bool answer = true;
    std::vector<std::string> messages, asked, told;
};

TEST_F(NumberChangeTest, ANewNumberMeetsTheRulesOfANewProjectsNumber) {
    EXPECT_EQ(checkNewNumber(session, "p 2/b"), "P_2_B     ");
    // The reserved name is matched on its first eight characters, so COPYSHOP12 is refused while
    // COPYSHO, one letter short, passes. Blanks at the end make no difference to the comparison
    // with the current number.
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"", "Project Must Be Entered"},
        {"   ", "Project Must Be Entered"},
        {"COPYSHOP", "'COPYSHOP' is not allowed as a project name - it is used for Print Shop Requests"},
        {"COPYSHOP12", "'COPYSHOP' is not allowed as a project name - it is used for Print Shop Requests"},
        {"P1", "Current and New Project Numbers are the same!"},
        {"P1        ", "Current and New Project Numbers are the same!"},
    };
    for (const auto& [typed, refusal] : refused)
        EXPECT_EQ(refusalOf(typed), refusal) << typed;
    EXPECT_EQ(refusalOf("COPYSHO"), "");

    const table::Table poppj = session.db().poppj();
    // A header row with the number is enough to make it taken, even in the project's own table.
    poppj.append(poppj.blankRow().set(POPPJ::PROJECTNO, "P3"));
    EXPECT_EQ(refusalOf("P3"), "Project Already Exists");
    // The folder exists but has no database in it, which is refused with a message of its own.
    session.project.dataLocation = "C:\\DATA\\EMPTY\\";
    files.makeFolder("C:\\DATA\\EMPTY\\");
    EXPECT_EQ(refusalOf("P4"), "Korlith Database Does Not Exist");
}

TEST(RenamedFolder, ReplacesTheOldNumberWhereTheFolderIsNamedAfterIt) {
    // Each case gives the folder, the old number, the new number and the expected path. An empty
    // result means that the folder is not to be renamed. Padding is ignored, and the third case
    // shows the number replaced in each place where it occurs, not just in the last folder.
    const std::tuple<std::string_view, std::string_view, std::string_view, std::string_view> cases[] = {
        {"C:\\DATA\\P1\\", "P1", "P2", "C:\\DATA\\P2\\"},
        {"C:\\DATA\\P1\\", "P1        ", "P2        ", "C:\\DATA\\P2\\"},
        {"C:\\P1\\DATA\\P1\\", "P1", "P2", "C:\\P2\\DATA\\P2\\"},
        {"C:\\DATA\\LIBRARY\\", "P1", "P2", ""},
        // Letter case counts for the old number, but not for the new.
        {"C:\\DATA\\p1\\", "P1", "P2", ""},
        {"C:\\DATA\\P1\\p2\\", "P1", "P2", ""},
    };
    for (const auto& [folder, from, to, renamed] : cases)
        EXPECT_EQ(renamedFolder(folder, from, to), renamed) << folder;
}

TEST_F(NumberChangeTest, TheNumberFolderAndListChangeTogether) {
    addListRow("LIBRARY", "C:\\DATA\\P1\\");
    // ANNEX lies below the project folder and is written in small letters, yet must follow it. P10
    // merely begins with the same characters and must stay.
    addListRow("ANNEX", "C:\\data\\p1\\ANNEX\\");
    addListRow("OTHER", "C:\\DATA\\P10\\");
    change("P2");
    EXPECT_THAT(asked,
                ElementsAre("Change Data Location: Attempt to Change Data Location:\r\nFrom:C:\\DATA\\P1\\"
                            "\r\nTo:C:\\DATA\\P2\\"));
    EXPECT_THAT(told, ElementsAre("Changed: Data Location Changed on this workstation for Korlith only.\r\n"
                                  "You must check other workstations manually."));
    EXPECT_THAT(messages, ElementsAre("Changing Project Number...", "Changing Project Number:POPPJ"));
    EXPECT_FALSE(files.folderExists("C:\\DATA\\P1\\"));
    EXPECT_THAT(listed(), ElementsAre("LIBRARY|C:\\DATA\\P2\\", "ANNEX|C:\\DATA\\P2\\ANNEX\\",
                                      "OTHER|C:\\DATA\\P10\\"));
    // The files now lie under P2, so the session has to be pointed there before the header can be
    // read.
    reopen("C:\\DATA\\P2\\");
    EXPECT_THAT(headerNumbers(), ElementsAre("P2"));
}

TEST_F(NumberChangeTest, TheFolderKeepsItsNameWhenTheUserSaysNoOrItIsNotNamedAfterTheNumber) {
    addListRow("LIBRARY", "C:\\DATA\\P1\\");
    // Declining the rename does not cancel the change: the number becomes P2 while the folder
    // stays P1.
    answer = false;
    change("P2");
    EXPECT_EQ(asked.size(), 1u);
    change("P3");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(told.empty());
    EXPECT_THAT(headerNumbers(), ElementsAre("P3"));
    EXPECT_TRUE(files.fileExists("C:\\DATA\\P1\\Korlith.DBC"));
    EXPECT_THAT(listed(), ElementsAre("LIBRARY|C:\\DATA\\P1\\"));
}

TEST_F(NumberChangeTest, AFolderOfTheNewNameThatIsThereAlreadyIsLeftAlone) {
    // With the target folder there already, the rename is not even offered. The number changes and
    // the session stays in its old folder.
    files.makeFolder("C:\\DATA\\P2\\");
    change("P2");
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(session.project.dataLocation, folder);
    EXPECT_THAT(headerNumbers(), ElementsAre("P2"));
}

TEST_F(NumberChangeTest, AProjectInUseElsewhereIsTurnedDownWithNothingChanged) {
    addListRow("LIBRARY", "C:\\DATA\\P1\\");
    // A second engine on the same files plays the other user; the optional lets the test close
    // that database at a chosen point.
    table::Engine elsewhere(files);
    std::optional<Database> open(std::in_place, elsewhere, folder);
    try {
        change("P2");
        ADD_FAILURE() << "A project in use had its number changed.";
    } catch (const ProjectInUse& refusal) {
        EXPECT_THAT(refusal.what(), HasSubstr("in use by another user"));
    }
    // The other user's hold ends here, before the session reads the header again.
    open.reset();
    EXPECT_THAT(headerNumbers(), ElementsAre("P1"));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(files.folderExists(folder));
    // A refused attempt must not leave this file behind in the project folder.
    EXPECT_FALSE(files.fileExists(std::string(folder) + "LOCKED.DCT"));
}

TEST_F(NumberChangeTest, AListInUseIsReportedAndKeepsItsRows) {
    addListRow("LIBRARY", "C:\\DATA\\P1\\");
    table::Engine elsewhere(files);
    // Holding the list open, even shared, is enough to stop its update. The variable must live
    // until the change is over.
    const table::Table list = elsewhere.open("C:\\LIST\\POPFILES.DBF", table::Sharing::Shared);
    change("P2");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0],
                HasSubstr("Problem: The data folder is now C:\\DATA\\P2\\, but this workstation's list of "
                          "projects could not be changed"));
    // The folder has been renamed by the time the list turns out to be in use, and it is not
    // renamed back. The message therefore has to name the new folder.
    EXPECT_TRUE(files.folderExists("C:\\DATA\\P2\\"));
    EXPECT_THAT(listed(), ElementsAre("LIBRARY|C:\\DATA\\P1\\"));
}

TEST_F(NumberChangeTest, ARenameThatFailsKeepsTheNewNumberAndSaysSo) {
    addListRow("LIBRARY", "C:\\DATA\\P1\\");
    // The number twice in the path: the new path's parent does not exist.
    createCurrentDatabase(engine, "C:\\P1\\DATA\\P1\\");
    session.closeDatabase();
    session.project.dataLocation = "C:\\P1\\DATA\\P1\\";
    // The session was closed and pointed elsewhere, so this opens the new database. It has no
    // header row yet, and the change needs one to work on.
    const table::Table poppj = session.db().poppj();
    poppj.append(poppj.blankRow().set(POPPJ::PROJECTNO, "P1"));
    change("P2");
    EXPECT_THAT(told, ElementsAre("System Problem: Unable to change Data Location.\r\n\r\n"
                                  "If you need to do this you will have to do it manually."));
    // After the failed rename the session stays with the folder that still exists, and the list is
    // not touched.
    EXPECT_EQ(session.project.dataLocation, "C:\\P1\\DATA\\P1\\");
    EXPECT_THAT(headerNumbers(), ElementsAre("P2"));
    EXPECT_THAT(listed(), ElementsAre("LIBRARY|C:\\DATA\\P1\\"));
}

TEST_F(NumberChangeTest, AListWithoutTheFolderIsNotCalledChanged) {
    addListRow("ELSEWHERE", "C:\\ELSEWHERE\\");
    change("P2");
    // The rename worked, but no row matched the old folder, so the text must not claim that the
    // list was changed.
    EXPECT_THAT(told, ElementsAre("Changed: The data folder is now C:\\DATA\\P2\\.\r\n"
                                  "No project on this workstation's list was in the old folder."));
    EXPECT_THAT(listed(), ElementsAre("ELSEWHERE|C:\\ELSEWHERE\\"));
}

} // namespace
} // namespace korlith::projects
