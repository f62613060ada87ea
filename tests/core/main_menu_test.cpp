#include "core/forms/main_menu_form.h"
#include "core/pick_lists.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "support/program_session.h"
#include "support/stand_in.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

using testing::ElementsAre;

using test::StandIn;

/// The main menu of an open project. The screens that it opens stand in for those of later subsystems and
/// record that they were opened.
class MainMenuTest : public testing::Test, public test::ProgramSession {
protected:
    MainMenuTest() {
        openNewProject("C:\\P1\\", "P1", "");
        // The register receives one revision, so that one awaits issue when the menu comes back.
        screens.add(Screen::DOCUINVT, [this](Session& opened) {
            // The parameter opened, a session, hides the member of the same name, hence this->.
            this->opened.push_back("DOCUINVT");
            table::Row revision(POPIV::structure());
            revision.set(POPIV::MADEBY, "ARCH").set(POPIV::CLIENTDRG, "A-1").set(POPIV::REVNO, "A");
            addRevision(opened.db(), revision);
            StandIn(opened.desktop, "DOCUINVT").run();
        });
        screens.add(Screen::DOCUMATRIX, [this](Session&) { this->opened.push_back("DOCUMATRIX"); });
    }

    // Puts one row in each of the three lists that the register insists on, for tests that are not
    // about those refusals.
    void setUpCodeLists() {
        const Database db(engine, "C:\\P1\\");
        setDescByRef(db, {CodeList::Reasons, "FC"}, "FOR CONSTRUCTION");
        setDescByRef(db, {CodeList::Statuses, "A"}, "APPROVED");
        setDescByRef(db, {CodeList::Sizes, "A1"}, "A1");
    }

    std::vector<std::string> opened;
};

TEST_F(MainMenuTest, TheRegisterWaitsForEveryCodeListInTurn) {
    openMainMenu();
    const Database db(engine, "C:\\P1\\");
    // The entries stand in the order in which the menu checks the lists, because the loop below
    // fills them one at a time.
    const std::pair<CodeKey, const char*> lists[] = {
        {{CodeList::Reasons, "FC"},
         "You must set up some Reasons for Issue\n\nClick on the 'Other Utilities' "
         "button,\nthen select the 'Reasons for Issue' option.\n"},
        {{CodeList::Statuses, "A"},
         "You must set up some Return Status Codes\n\nClick on the 'Other Utilities' "
         "button,\nthen select the 'Return Status Codes' option.\n"},
        {{CodeList::Sizes, "A1"},
         "You must set up some Document Sizes\n\nClick on the 'Other Utilities' "
         "button,\nthen select the 'Document Sizes' option.\n"},
    };
    // Each round meets the message for the first list still empty and then fills that list, so the
    // next round gets the next message. One row with any description is enough.
    for (const auto& [code, message] : lists) {
        driver.press("MainRegister");
        const test::BoxText box = driver.answer();
        EXPECT_EQ(box.title, "Set-Up Incomplete");
        EXPECT_EQ(box.text, message);
        setDescByRef(db, code, "ANY");
    }
    // Nothing has been received yet. This makes the same check after the register closes show a
    // real change.
    EXPECT_FALSE(driver.isVisible("AwaitingFrame"));
    driver.press("MainRegister");
    driver.expectForm("DOCUINVT");
    EXPECT_THAT(opened, ElementsAre("DOCUINVT"));
    EXPECT_TRUE(files.fileExists("C:\\TEMP\\TMPPICK.DBF"));
    driver.key("Esc");
    driver.expectForm("MENUMAIN");
    // The revision received there awaits issue as soon as the register has closed.
    EXPECT_TRUE(driver.isVisible("AwaitingFrame"));
    EXPECT_TRUE(session.task.issueAwaiting);
}

TEST_F(MainMenuTest, ViewOnlyModeDisablesTheLinesOfWorkThatChangeTheProject) {
    // With the lists complete, a disabled register can only come from the view-only mode.
    setUpCodeLists();
    session.userId = "U";
    openMainMenu();
    EXPECT_FALSE(driver.isEnabled("MainRegister"));
    EXPECT_FALSE(driver.isEnabled("Transmittals"));
    EXPECT_TRUE(driver.isVisible("SwitchProject"));
    driver.press("SwitchProject");
    // Switching projects closes the menu but leaves the program running, unlike Quit, which ends
    // it.
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(driver.programEnded());
}

TEST_F(MainMenuTest, AnIssueRunsSheetOpensOnceAndQuitAsksFirst) {
    // Has to be set before the menu opens, since the menu acts on it then. It is cleared once
    // used; otherwise the sheet could open again when the menu comes back.
    session.task.autoAction = "DOCUMATRIX";
    openMainMenu();
    EXPECT_THAT(opened, ElementsAre("DOCUMATRIX"));
    EXPECT_EQ(session.task.autoAction, "");
    // Esc leads to the same question as Quit, and the answer "No" returns to the menu.
    driver.key("Esc");
    const test::BoxText box = driver.answer("No");
    EXPECT_EQ(box.title, "Exit Now");
    EXPECT_EQ(box.text, "Quit System\n");
    driver.expectForm("MENUMAIN");
    EXPECT_THAT(opened, ElementsAre("DOCUMATRIX"));
    driver.press("Quit");
    driver.answer("Yes");
    EXPECT_TRUE(driver.programEnded());
}

TEST_F(MainMenuTest, TheMenuReadsTheProjectInViewAndNotADatabaseLeftOpenInAnotherFolder) {
    {
        table::Row revision(POPIV::structure());
        revision.set(POPIV::MADEBY, "ARCH").set(POPIV::CLIENTDRG, "A-1").set(POPIV::REVNO, "A");
        // The revision goes into P1 only. P2, made below, stays without one.
        addRevision(Database(engine, "C:\\P1\\"), revision);
    }
    createCurrentDatabase(engine, "C:\\P2\\");
    session.project.dataLocation = "C:\\P2\\";
    // Makes the session open P2's database while P2 is the data location. The location then goes
    // back to P1 without another call, so a menu that used the database already open would find no
    // revision and hide the frame.
    session.db();
    session.project.dataLocation = "C:\\P1\\";
    openMainMenu();
    EXPECT_TRUE(driver.isVisible("AwaitingFrame"));
}

/// The issue's screens stand in: the options answer as the test asks, the saved list adds a row, and the
/// issue list and the awaiting list write down the pick list that they were handed.
class MainMenuPickLists : public MainMenuTest {
protected:
    MainMenuPickLists() {
        setUpCodeLists();
        const Database db(engine, "C:\\P1\\");
        // Three revisions await issue but belong to only two documents, so the counts 2 and 3 tell
        // a list of documents from a list of revisions. A-1's two revisions are stored apart, and
        // A-2 is wholly issued.
        for (const auto& [madeBy, clientDrg, revNo, issued] :
             std::vector<std::tuple<std::string, std::string, std::string, bool>>{
                 {"ARCH", "A-1", "A", false},
                 {"ARCH", "A-2", "1", true},
                 {"ENG", "E-1", "P1", false},
                 {"ARCH", "A-1", "B", false}}) {
            table::Row revision(POPIV::structure());
            revision.set(POPIV::MADEBY, madeBy).set(POPIV::CLIENTDRG, clientDrg).set(POPIV::REVNO, revNo);
            revision.set(POPIV::DRGRESE, "FC").set(POPIV::ISSUED, issued);
            addRevision(db, revision);
        }
        screens.add(Screen::ISSUCRIT, [this](Session& opened) {
            // Noted before the answers overwrite the session. The test sets printed beforehand and
            // earlier rounds leave other options behind, yet "ISSUCRIT 1" is expected each time,
            // so the menu must reset both before it opens this screen.
            this->opened.push_back("ISSUCRIT " + std::to_string(opened.task.option) +
                                   (opened.task.printed ? " printed" : ""));
            opened.task.option = static_cast<int>(answer.first);
            opened.task.madeBy = answer.second;
        });
        screens.add(Screen::RESTISSU, [this](Session& opened) {
            this->opened.push_back("RESTISSU");
            const table::Table pickList = openWorkTable(opened, "TMPIS1");
            // The menu must hand over an emptied list; rows left from the previous round would
            // otherwise mix with the saved ones.
            EXPECT_EQ(pickList.rowCount(), 0u);
            table::Row row = pickList.blankRow();
            row.set(POPIS::MADEBY, "SAVED").set(POPIS::CLIENTDRG, "S-1").set(POPIS::FLAG, true);
            pickList.append(row);
            opened.task.picked = 1;
        });
        const auto handedOver = [this](std::string_view name) {
            return [this, name = std::string(name)](Session& opened) {
                this->opened.push_back(name);
                picked = opened.task.picked;
                drgRese = opened.task.drgRese;
                // Rows of an earlier round must not be taken for those of the present one.
                rows.clear();
                for (const table::Cursor& row : openWorkTable(opened, "TMPIS1").rows(TMPIS1))
                    rows.push_back(row.trimmed(POPIS::MADEBY) + " " + row.trimmed(POPIS::CLIENTDRG) + " " +
                                   row.trimmed(POPIS::REVNO) + (row[POPIS::FLAG] ? " ticked" : ""));
                // The other work tables must exist and be empty as well, and TMPIS2 must have its
                // index, by the time a list screen opens.
                EXPECT_EQ(openWorkTable(opened, "TMPIS2").rowCount(), 0u);
                EXPECT_TRUE(openWorkTable(opened, "TMPIS2").hasOrder(TMPIS2));
                EXPECT_EQ(openWorkTable(opened, "TMPIS").rowCount(), 0u);
            };
        };
        screens.add(Screen::ISSULIST, handedOver("ISSULIST"));
        screens.add(Screen::ISSUOUTS, handedOver("ISSUOUTS"));
    }

    std::pair<IssueOption, std::string> answer;
    std::vector<std::string> rows;
    // Starts at a count that no list can have, so a screen that has not yet been opened is not
    // mistaken for one that was handed 0.
    int picked = -1;
    std::string drgRese;
};

TEST_F(MainMenuPickLists, EachIssueOptionFillsThePickListItsWay) {
    // The originator is given padded to 8 characters, and 8 blanks stand for all. For the first
    // case A-1 is found at A and B but keeps one row at B, and E-1 adds another, so picked is 2.
    // The saved row has no revision, hence the two blanks in "SAVED S-1  ticked".
    const struct {
        IssueOption option;
        const char* madeBy;
        std::vector<std::string> opened;
        std::vector<std::string> rows;
        int picked;
    } cases[] = {
        // One ticked row per document, at the revision awaiting issue stored last.
        {IssueOption::AwaitingIssue,
         "        ",
         {"ISSUCRIT 1", "ISSULIST"},
         {"ARCH A-1 B ticked", "ENG E-1 P1 ticked"},
         2},
        {IssueOption::AwaitingIssue, "ENG     ", {"ISSUCRIT 1", "ISSULIST"}, {"ENG E-1 P1 ticked"}, 1},
        // Every document of the originator at its latest revision, issued or not, and none ticked.
        {IssueOption::ReIssue, "ARCH    ", {"ISSUCRIT 1", "ISSULIST"}, {"ARCH A-1 B", "ARCH A-2 1"}, 0},
        {IssueOption::BlankList, "        ", {"ISSUCRIT 1", "ISSULIST"}, {}, 0},
        {IssueOption::SavedList,
         "        ",
         {"ISSUCRIT 1", "RESTISSU", "ISSULIST"},
         {"SAVED S-1  ticked"},
         1},
    };
    openMainMenu();
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.option));
        opened.clear();
        session.task.printed = true;
        answer = {each.option, each.madeBy};
        driver.press("Issue");
        driver.expectForm("MENUMAIN");
        EXPECT_EQ(opened, each.opened);
        EXPECT_EQ(rows, each.rows);
        EXPECT_EQ(picked, each.picked);
        // The reason for issue is handed over blank, although the stored revisions carry "FC".
        EXPECT_EQ(drgRese, "  ");
    }
}

TEST_F(MainMenuPickLists, TheAwaitingListTicksEveryRevisionAndClosedOptionsBuildNothing) {
    openMainMenu();
    ASSERT_TRUE(driver.isVisible("AwaitingFrame"));
    driver.press("Awaiting");
    EXPECT_THAT(opened, ElementsAre("ISSUOUTS"));
    EXPECT_THAT(rows, ElementsAre("ARCH A-1 A ticked", "ARCH A-1 B ticked", "ENG E-1 P1 ticked"));
    // Here A-1 counts twice, once for A and once for B, and E-1 adds the third.
    EXPECT_EQ(picked, 3);

    opened.clear();
    // The press of Awaiting left this table behind. It is erased so that its absence at the end
    // proves that no new one was built.
    files.erase("C:\\TEMP\\TMPIS1.DBF");
    answer = {IssueOption::None, "ARCH    "};
    driver.press("Issue");
    EXPECT_THAT(opened, ElementsAre("ISSUCRIT 1"));
    EXPECT_FALSE(files.fileExists("C:\\TEMP\\TMPIS1.DBF"));
}

} // namespace
} // namespace korlith
