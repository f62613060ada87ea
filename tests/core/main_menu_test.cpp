#include "core/forms/main_menu_form.h"
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

using testing::ElementsAre;

/// A screen of a later subsystem, left with Esc.
class StandIn : public forms::Form {
public:
    StandIn(forms::Desktop& desktop, std::string_view name) : Form(desktop, name, name) {
        setContent(forms::row({quitButton()}));
    }
};

/// The main menu of an open project. The screens that it opens stand in for those of later subsystems and
/// record that they were opened.
class MainMenuTest : public testing::Test, public test::ProgramSession {
protected:
    MainMenuTest() {
        createCurrentDatabase(engine, "C:\\P1\\");
        session.project.dataLocation = "C:\\P1\\";
        session.project.project = "P1";
        session.installation.tempDir = "C:\\TEMP\\";
        files.makeFolder("C:\\TEMP\\");
        // The register receives one revision, so that one awaits issue when the menu comes back.
        screens.add(Screen::DOCUINVT, [this](Session& opened) {
            this->opened.push_back("DOCUINVT");
            table::Row revision(POPIV::structure());
            revision.set(POPIV::MADEBY, "ARCH").set(POPIV::CLIENTDRG, "A-1").set(POPIV::REVNO, "A");
            addRevision(opened.db(), revision);
            StandIn(opened.desktop, "DOCUINVT").run();
        });
        screens.add(Screen::DOCUMATRIX, [this](Session&) { this->opened.push_back("DOCUMATRIX"); });
    }

    void start() {
        driver.start([this] { MainMenuForm(session).runForProject(); });
        driver.expectForm("MENUMAIN");
    }

    void setUpCodeLists() {
        const Database db(engine, "C:\\P1\\");
        setDescByRef(db, {CodeList::Reasons, "FC"}, "FOR CONSTRUCTION");
        setDescByRef(db, {CodeList::Statuses, "A"}, "APPROVED");
        setDescByRef(db, {CodeList::Sizes, "A1"}, "A1");
    }

    std::vector<std::string> opened;
};

TEST_F(MainMenuTest, TheRegisterWaitsForEveryCodeListInTurn) {
    start();
    const Database db(engine, "C:\\P1\\");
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
    for (const auto& [code, message] : lists) {
        driver.press("MainRegister");
        const test::BoxText box = driver.answer();
        EXPECT_EQ(box.title, "Set-Up Incomplete");
        EXPECT_EQ(box.text, message);
        setDescByRef(db, code, "ANY");
    }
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
    setUpCodeLists();
    session.userId = "U";
    start();
    EXPECT_FALSE(driver.isEnabled("MainRegister"));
    EXPECT_FALSE(driver.isEnabled("Transmittals"));
    EXPECT_TRUE(driver.isVisible("SwitchProject"));
    driver.press("SwitchProject");
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(driver.programEnded());
}

TEST_F(MainMenuTest, AnIssueRunsSheetOpensOnceAndQuitAsksFirst) {
    session.task.autoAction = "DOCUMATRIX";
    start();
    EXPECT_THAT(opened, ElementsAre("DOCUMATRIX"));
    EXPECT_EQ(session.task.autoAction, "");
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

} // namespace
} // namespace korlith
