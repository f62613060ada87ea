#include "core/configuration.h"
#include "core/forms/main_menu_form.h"
#include "core/grid_widths.h"
#include "core/work_tables.h"
#include "issue/issue_fixture.h"
#include "issue/screens.h"
#include "platform/base/text.h"
#include "support/grid_driver.h"
#include "support/stand_in.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;

using test::StandIn;

/// The main menu of the project, with the screens of the issue; the issue criteria answer "saved list" and
/// the issue list records the pick list that it is given.
class AwaitingIssueScreensTest : public test::IssueTest {
protected:
    AwaitingIssueScreensTest() {
        addScreens(screens);
        screens.add(Screen::ISSUCRIT, [](Session& opened) { opened.task.option = 4; });
        screens.add(Screen::ISSULIST, [this](Session& opened) {
            issueList = picks(openWorkTable(opened, "TMPIS1"));
            picked = opened.task.picked;
            StandIn(opened.desktop, "ISSULIST").run();
        });
        // What receive returns is kept to ask awaiting about a revision and, trimmed, to build the
        // expected rows of the pick list.
        a1 = receive("ARCH", "A-1", "A");
        a2 = receive("ARCH", "A-2", "B");
        e1 = receive("ENG", "E-1", "C");
    }

    std::string a1, a2, e1;
    std::vector<std::string> issueList;
    // The starting value of -1 tells an issue list that was never opened from one that opened with
    // nothing picked.
    int picked = -1;
    test::GridDriver grid{driver};
};

TEST_F(AwaitingIssueScreensTest, TakingATickAwayMarksTheRevisionIssuedAtOnce) {
    openMainMenu();
    driver.press("Awaiting");
    driver.expectForm("ISSUOUTS");
    EXPECT_EQ(driver.text("Message"), "No of Documents Picked: 3");
    EXPECT_THAT(grid.headings(),
                ElementsAre("Originator", "Document No.", "Rev.", "Title", "Reason", "Issue"));
    EXPECT_THAT(grid.rows(), ElementsAre("ARCH|A-1|A|PLAN OF A-1|FC|[x]", "ARCH|A-2|B|PLAN OF A-2|FC|[x]",
                                         "ENG|E-1|C|PLAN OF E-1|FC|[x]"));
    // The project's link flag is not set in this test; the test that sets wwwLink sees the button.
    EXPECT_FALSE(driver.isVisible("Upload"));

    grid.select("A-2");
    EXPECT_EQ(driver.text("ClientDrg"), "A-2");
    EXPECT_FALSE(driver.isEnabled("ClientDrg"));
    grid.click("Issue");
    EXPECT_EQ(driver.text("Message"), "No of Documents Picked: 2");
    // The register changes with the click itself, with no saving and no leaving of the screen, and
    // the other rows keep their state.
    EXPECT_FALSE(awaiting(a2));
    EXPECT_TRUE(awaiting(a1));

    driver.press("ClearAll");
    driver.answer("No");
    EXPECT_TRUE(awaiting(a1));
    driver.press("ClearAll");
    EXPECT_EQ(driver.answer("Yes").title, "Are You Sure");
    EXPECT_EQ(driver.text("Message"), "No of Documents Picked: 0");
    EXPECT_FALSE(awaiting(a1) || awaiting(e1));
    // A-2 was marked issued by its own click, yet its row is still in the open list, so ticking
    // all brings it back with the other two.
    driver.press("TickAll");
    driver.answer("Yes");
    EXPECT_EQ(driver.text("Message"), "No of Documents Picked: 3");
    EXPECT_TRUE(awaiting(a1) && awaiting(a2) && awaiting(e1));

    // Unticked on leaving, a revision is not listed again.
    grid.select("E-1");
    grid.click("Issue");
    driver.key("Esc");
    driver.expectForm("MENUMAIN");
    const RememberedSettings settings(session);
    // The default is empty, so any text read here was written when the list was closed.
    EXPECT_NE(trim(settings.read("ISSUOUTS\\COL2\\WIDTH", "")), "");
    driver.press("Awaiting");
    EXPECT_THAT(grid.column("Document No."), ElementsAre("A-1", "A-2"));
    driver.press("ClearAll");
    driver.answer("Yes");
    driver.key("Esc");
    driver.expectForm("MENUMAIN");
    // No revision is awaiting issue any more, and the menu then hides the frame that leads to the
    // list.
    EXPECT_FALSE(driver.isVisible("AwaitingFrame"));
}

TEST_F(AwaitingIssueScreensTest, TheListOpensAtItsOwnColumnWidthsAndAtThoseKept) {
    // The key counts columns from one, so COL2 is Document No., the second heading. It alone opens
    // at the kept 150, and the others have widths of their own.
    gridWidths(session).save("ISSUOUTS\\COL2\\WIDTH", 150);
    openMainMenu();
    driver.press("Awaiting");
    driver.expectForm("ISSUOUTS");
    // Indexing the map gives 0 for a heading that is missing, so a lost column fails its check
    // below.
    std::map<std::string, int> widths = grid.widths();
    EXPECT_EQ(widths["Originator"], 70);
    EXPECT_EQ(widths["Document No."], 150);
    EXPECT_EQ(widths["Rev."], 30);
    EXPECT_EQ(widths["Title"], 245);
    EXPECT_EQ(widths["Issue"], 45);
    EXPECT_THAT(widths["Reason"], testing::AllOf(testing::Ge(40), testing::Le(60)));
}

TEST_F(AwaitingIssueScreensTest, TheTickedRevisionsAreSavedAndRestoredIntoANewIssue) {
    session.project.wwwLink = true;
    openMainMenu();
    driver.press("Awaiting");
    EXPECT_TRUE(driver.isVisible("Upload"));
    // Setting the link flag shows the button but does not enable it here.
    EXPECT_FALSE(driver.isEnabled("Upload"));
    grid.select("A-1");
    grid.click("Issue");
    driver.press("SaveList");
    driver.expectForm("SAVISSUE");
    EXPECT_EQ(driver.text("Folder"), "C:\\P1\\IssueLists\\");
    // Both forms have a button called SaveList. The first press opened this form, and this one
    // tries to save before a file is named, which must only bring up a message.
    driver.press("SaveList");
    EXPECT_EQ(driver.answer().title, "No File Specified");
    driver.press("GetPathToExpt");
    driver.choose("C:\\P1\\IssueLists\\March.csv");
    // The ending is taken off for display and put back on saving, so choosing March.csv shows
    // March and writes March.CSV.
    EXPECT_EQ(driver.text("FileName"), "March");
    driver.press("SaveList");
    const test::BoxText saved = driver.answer();
    EXPECT_EQ(saved.title, "Done");
    EXPECT_EQ(saved.text, "List Saved\n");
    const std::string bytes = files.read("C:\\P1\\IssueLists\\March.CSV");
    // Declining to overwrite says nothing and writes nothing.
    driver.press("SaveList");
    EXPECT_EQ(driver.answer("No").title, "File already exists");
    driver.expectForm("SAVISSUE");
    driver.key("Esc");
    // The first Esc closes the save form and this one closes the list beneath it.
    driver.key("Esc");
    driver.expectForm("MENUMAIN");
    files.write("C:\\P1\\IssueLists\\KEPT.TXT", bytes);

    // A list kept under an ending of its own is read as chosen.
    // The file chooser opens with the screen.
    driver.press("Issue");
    driver.choose("C:\\P1\\ISSUELISTS\\KEPT.TXT");
    driver.expectForm("RESTISSU");
    EXPECT_EQ(driver.text("Folder"), "C:\\P1\\IssueLists\\");
    EXPECT_EQ(driver.text("FileName"), "KEPT.TXT");
    driver.press("Option2");
    driver.press("RestList");
    EXPECT_EQ(driver.answer("Yes").title, "Import List");
    EXPECT_EQ(driver.answer().text, "List Restored\n");
    driver.expectForm("ISSULIST");
    // A-1 lost its tick before the list was saved, so only the other two come back.
    EXPECT_THAT(issueList,
                ElementsAre("ARCH|A-2|B|" + trim(a2) + "|FC|T", "ENG|E-1|C|" + trim(e1) + "|FC|T"));
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(session.memories.lastImptExpt, "KEPT.TXT");
    EXPECT_NE(bytes, "");
}

TEST_F(AwaitingIssueScreensTest, AHeadingAloneOrALetterRestoresNothingAndABrokenLineIsNamed) {
    files.write("C:\\P1\\IssueLists\\HEADING.CSV", "\"MADEBY\",\"CLIENTDRG\",\"REVNO\"\r\n");
    files.write("C:\\P1\\IssueLists\\LETTER.CSV", "Dear Sir,\r\nPlease find enclosed.\r\n");
    files.write("C:\\P1\\IssueLists\\BROKEN.CSV", "\"ARCH\",\"A-1\",\"A\"\r\n\"ENG\",\"E-\r\n1\",\"C\"\r\n");
    openMainMenu();
    // Goes from the main menu as far as the confirmed restore. The boxes that follow are left to
    // the caller, since a broken file shows one more than the others.
    const auto restore = [this](const char* name) {
        driver.press("Issue");
        driver.choose(std::string("C:\\P1\\IssueLists\\") + name);
        driver.expectForm("RESTISSU");
        EXPECT_EQ(driver.text("Message"), "");
        driver.press("RestList");
        driver.answer("Yes");
    };
    // None of their lines matches a revision.
    for (const char* name : {"HEADING.CSV", "LETTER.CSV"}) {
        restore(name);
        const test::BoxText restored = driver.answer();
        EXPECT_EQ(restored.title, "Done");
        EXPECT_EQ(restored.text, "List Restored\n");
        driver.expectForm("ISSULIST");
        EXPECT_THAT(issueList, ElementsAre());
        EXPECT_EQ(picked, 0);
        driver.key("Esc");
        driver.expectForm("MENUMAIN");
    }

    restore("BROKEN.CSV");
    const test::BoxText named = driver.answer();
    EXPECT_EQ(named.title, "Problem");
    EXPECT_EQ(named.text,
              "Lines 2 and 3 of C:\\P1\\ISSUELISTS\\BROKEN.CSV are not whole records, and nothing "
              "of them has been read.\n");
    EXPECT_EQ(driver.answer().text, "List Restored\n");
    EXPECT_THAT(issueList, ElementsAre("ARCH|A-1|A|" + trim(a1) + "|FC|T"));
    EXPECT_EQ(picked, 1);
}

} // namespace
} // namespace korlith::issue
