/*
 * Drives the document register's screen to pick documents, saves them as a list and restores that
 * list into the issue pick list. It ties two subsystems together: the register supplies the picked
 * documents and the button, the issue side the form that saves them. Both sets of screens are
 * therefore added before the register is opened, and the second test leaves one out to show what
 * becomes of the button.
 */
#include "core/pick_lists.h"
#include "core/work_tables.h"
#include "issue/issue_fixture.h"
#include "issue/saved_lists.h"
#include "issue/screens.h"
#include "platform/base/text.h"
#include "register/screens.h"
#include "support/grid_driver.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;

/// The register with A-1 at revisions A and B, A-2 without a revision and E-1 at P1, both subsystems'
/// screens in place.
class SavedPickedTest : public test::IssueTest {
protected:
    // A-2 is appended straight to the register's table, since receiving it would give it a
    // revision.
    SavedPickedTest() {
        receive("ARCH", "A-1", "A");
        latest = receive("ARCH", "A-1", "B", "FI");
        table::Row bare = db().popin().blankRow();
        DocumentKey("ARCH", "A-2").writeTo(bare);
        db().popin().append(bare);
        e1 = receive("ENG", "E-1", "P1");
    }

    // Receipt numbers of A-1 at B and of E-1, kept with their padding because the saved file holds
    // them that way.
    std::string latest, e1;
    test::GridDriver grid{driver};
};

TEST_F(SavedPickedTest, ThePickedDocumentsAreSavedAtTheirLatestRevisionsAndRestoreIntoAnIssue) {
    documents::addScreens(screens);
    addScreens(screens);
    openDocumentRegister();
    for (const char* document : {"A-1", "A-2", "E-1"}) {
        grid.select(document);
        grid.click("Picked");
    }
    // The last document picked was E-1. Moving to A-2 makes the later check meaningful: the form
    // must return to this row, not to the first or the last picked.
    grid.select("A-2");
    ASSERT_TRUE(driver.isEnabled("SavePicked"));
    driver.press("SavePicked");
    driver.expectForm("SAVELIST");
    EXPECT_EQ(driver.caption(), "Save List of Documents");
    EXPECT_FALSE(driver.isVisible("PrnOption"));
    EXPECT_EQ(driver.text("Folder"), "C:\\P1\\IssueLists\\");
    // The button asks for a file, and choose gives the answer. The lower-case ending chosen here
    // is read back below as .CSV.
    driver.press("GetPathToExpt");
    driver.choose("C:\\P1\\IssueLists\\Picked.csv");
    driver.press("SaveList");
    EXPECT_EQ(driver.answer().text, "List Saved\n");
    driver.key("Esc");
    // The register is back on the document that it was on.
    driver.expectForm("DOCUINVT");
    EXPECT_EQ(driver.text("CLIENTDRG"), "A-2");
    driver.key("Esc");

    const std::string bytes = files.read("C:\\P1\\IssueLists\\Picked.CSV");
    const std::string rest = "\"\",\"\",/  /,\"FC\",\"\",/  /,\"\",0,\"\",0,\"\",T,\"\"\r\n";
    // A-1 is saved once, at B and with the reason FI of that revision, though A is registered too.
    EXPECT_EQ(
        bytes,
        "\"ARCH\",\"A-1\",\"B\",\"" + latest +
            "\",\"\",\"\",/  /,\"FI\",\"\",/  /,\"\",0,\"\",0,"
            "\"\",T,\"\"\r\n"
            // A document without a revision has none to name: its receipt number is eight blanks.
            "\"ARCH\",\"A-2\",\"\",\"        \",\"\",\"\",/  /,\"\",\"\",/  /,\"\",0,\"\",0,\"\",T,\"\"\r\n"
            "\"ENG\",\"E-1\",\"P1\",\"" +
            e1 + "\"," + rest);
    // Saving has made the chosen folder the remembered one, which is why it is now in capitals.
    EXPECT_EQ(savedListFolder(session), "C:\\P1\\ISSUELISTS\\");
    const table::Table pickList = createIssueTables(session);
    // Three lines were saved but two are picked, because the line of A-2 names no revision to
    // find.
    EXPECT_EQ(restoreIssueList(db(), files, "C:\\P1\\IssueLists\\Picked.CSV", pickList,
                               RestoreOption::SavedRevisions)
                  .picked,
              2);
    EXPECT_THAT(picks(pickList),
                ElementsAre("ARCH|A-1|B|" + trim(latest) + "|FI|T", "ENG|E-1|P1|" + trim(e1) + "|FC|T"));
}

TEST_F(SavedPickedTest, WithoutTheSavedListScreenTheButtonIsDisabled) {
    documents::addScreens(screens);
    openDocumentRegister();
    // One document is picked, so an empty selection cannot be the reason for the disabled button.
    grid.click("Picked");
    EXPECT_TRUE(driver.isVisible("SavePicked"));
    EXPECT_FALSE(driver.isEnabled("SavePicked"));
}

} // namespace
} // namespace korlith::issue
