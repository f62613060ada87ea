/*
 * Drives the project forms as a user would: picking, editing, adding and finding projects in the
 * list, and then giving a new project its header. The fixture registers the screens, sets the
 * workstation's paths and fills the list before a test opens a form. Tests type, press and answer
 * through the driver, then check both what the form shows and what ended up in the session or the
 * list table. Messages have to be answered before the form can be used further.
 */
#include "core/session.h"
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "projects/forms/project_list_form.h"
#include "projects/forms/project_selection_form.h"
#include "projects/project_list.h"
#include "projects/screens.h"
#include "support/grid_driver.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::projects {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The project screens of one workstation, whose list already knows two projects.
class ProjectScreens : public testing::Test, public test::ProgramSession {
protected:
    ProjectScreens() {
        addScreens(screens);
        // The list is kept in this folder, so it must be set before openProjectList is called.
        session.installation.docLocation = "C:\\LIST\\";
        session.installation.basePath = "C:\\DATA\\";
        const table::Table list = openProjectList(session);
        // LIBRARY has no path on purpose: it is the row that can be shown but not selected.
        for (const auto& [description, path] : {std::pair{"HOSPITAL", "C:\\DATA\\HOSP\\"}, {"LIBRARY", ""}}) {
            table::Row row(list.structure());
            row.set(DTAFILES::DESC, description).set(DTAFILES::PATH, path);
            list.append(row);
        }
    }

    // The table is opened afresh and read in description order, so the result shows what was
    // stored, not what a form displays.
    std::vector<std::string> listed() {
        std::vector<std::string> rows;
        for (const table::Cursor& row : engine.open("C:\\LIST\\POPFILES.DBF").rows(DTAFILES::DTAFILES))
            rows.push_back(row.trimmed(DTAFILES::DESC) + "|" + row.trimmed(DTAFILES::PATH));
        return rows;
    }

    void startList() { openScreen(Screen::PICKDATA, "PICKDATA"); }

    // The grid helper refers to the inherited driver, which exists by then because base classes
    // are constructed before members.
    test::GridDriver grid{driver};
};

TEST_F(ProjectScreens, TheListShowsTheRowsAndSelectsOnlyARowWithAPath) {
    // The list opens on the project used last. That is LIBRARY, so the test begins on the row
    // without a path and finds the select button disabled.
    session.installation.lastProject = "LIBRARY";
    startList();
    EXPECT_THAT(grid.rows(), ElementsAre("HOSPITAL", "LIBRARY"));
    EXPECT_EQ(driver.text("Desc"), "LIBRARY");
    EXPECT_FALSE(driver.isEnabled("SelectProject"));
    grid.select("HOSPITAL");
    EXPECT_EQ(driver.text("DataPath"), "C:\\DATA\\HOSP\\");
    EXPECT_TRUE(driver.isEnabled("SelectProject"));

    // A path is enough to enable the button, even though its folder is not there. "No" returns to
    // the list with nothing chosen; "Yes" makes the folder and finishes.
    driver.press("SelectProject");
    EXPECT_THAT(driver.answer("No").text,
                HasSubstr("The data path specified [C:\\DATA\\HOSP\\] does not exist."));
    driver.expectForm("PICKDATA");
    driver.press("SelectProject");
    driver.answer("Yes");
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(files.folderExists("C:\\DATA\\HOSP\\"));
    EXPECT_EQ(session.project.dataLocation, "C:\\DATA\\HOSP\\");
    // The name is kept padded to sixty characters, so a comparison with the bare name would fail.
    EXPECT_EQ(session.installation.lastProject, padRight("HOSPITAL", 60));
}

TEST_F(ProjectScreens, EditModeRefusesWhatItMustAndStoresTheRest) {
    startList();
    grid.select("LIBRARY");
    driver.press("Edit");
    // The grid is locked while a row is being edited, so the user cannot move to another row with
    // changes pending.
    EXPECT_FALSE(driver.isEnabled("Grid1"));
    EXPECT_EQ(driver.focused(), "Desc");
    driver.type("Desc", "hospital");
    driver.type("DataPath", "d:\\books");
    // Leaving the field tidies the path: capitals and a closing backslash.
    driver.key("Tab");
    EXPECT_EQ(driver.text("DataPath"), "D:\\BOOKS\\");
    driver.press("Save");
    // The small letters do not hide the clash with HOSPITAL. After the refusal the form stays in
    // edit mode, with the focus back on the description.
    EXPECT_EQ(driver.answer().text, "Sorry a project with this description Already Exists\n");
    EXPECT_EQ(driver.focused(), "Desc");
    driver.type("DataPath", "A:\\");
    driver.type("Desc", "BOOKS");
    driver.press("Save");
    EXPECT_EQ(driver.answer().title, "Problem");
    // No Tab this time: saving has to add the closing backslash by itself, as the stored row
    // shows.
    driver.type("DataPath", "C:\\BOOKS");
    driver.press("Save");
    EXPECT_TRUE(driver.isEnabled("Grid1"));
    EXPECT_THAT(listed(), ElementsAre("BOOKS|C:\\BOOKS\\", "HOSPITAL|C:\\DATA\\HOSP\\"));

    grid.select("BOOKS");
    driver.press("Delete");
    EXPECT_EQ(driver.answer("Yes").title, "Delete DataLocation");
    EXPECT_THAT(grid.rows(), ElementsAre("HOSPITAL"));
    driver.press("Quit");
    EXPECT_EQ(driver.answer("Yes").text, "Exit Korlith\n");
    // Leaving through Quit must not choose a project, so the location stays empty.
    EXPECT_EQ(session.project.dataLocation, "");
}

TEST_F(ProjectScreens, AddMakesANewProjectOrAPlaceholderToCompleteByHand) {
    startList();
    driver.press("Add");
    driver.expectForm("NEWPROJ");
    driver.type("SubDir", "ab 12");
    // Leaving the abbreviation fills in the other two fields. The description keeps the blank,
    // while the folder below the base path gets underscores up to ten characters.
    driver.key("Tab");
    EXPECT_EQ(driver.text("Desc"), "AB 12");
    EXPECT_EQ(driver.text("DataPath"), "C:\\DATA\\AB_12_____\\");
    driver.type("SubDir", "");
    driver.press("Main");
    EXPECT_EQ(driver.answer().text, "You Must Specify a Unique Project Abbreviation\n");
    driver.type("SubDir", "ab 12");
    // Pressing the button straight after typing must work as well, without Tab to fill the fields
    // first.
    driver.press("Main");
    driver.expectForm("PICKDATA");
    EXPECT_EQ(driver.text("Desc"), "AB 12");

    driver.press("Add");
    // This way adds a placeholder row instead of a folder name, so the abbreviation has no use and
    // is disabled.
    driver.press("2. Specify Details On Project List (normally for Existing Projects)");
    EXPECT_FALSE(driver.isEnabled("SubDir"));
    driver.press("Main");
    driver.expectForm("PICKDATA");
    EXPECT_EQ(driver.text("Desc"), "<NEW DATABASE>");
    EXPECT_EQ(driver.focused(), "Desc");
    // Abandoning is refused while the placeholder text stands, as otherwise the list would keep a
    // row that says nothing. A real description is enough to save; the path may stay empty.
    driver.press("Abandon");
    EXPECT_EQ(driver.answer().text,
              "You must change the project description to something more meaningful.\n");
    driver.type("Desc", "OFFICE");
    driver.press("Save");
    EXPECT_THAT(listed(), ElementsAre("AB 12|C:\\DATA\\AB_12_____\\", "HOSPITAL|C:\\DATA\\HOSP\\", "LIBRARY|",
                                      "OFFICE|"));
}

TEST_F(ProjectScreens, FindMovesToTheFirstMatchOrSaysThereIsNone) {
    startList();
    driver.press("Find");
    driver.expectForm("FINDDATA");
    EXPECT_EQ(driver.text("Message"), "Enter Details to search for project");
    driver.type("Description", "ary");
    driver.press("Ends");
    // The search starts at the top and, on a match, closes the form and makes the found row
    // current.
    driver.press("SearchFirst");
    driver.expectForm("PICKDATA");
    EXPECT_EQ(driver.text("Desc"), "LIBRARY");
    driver.press("Find");
    driver.type("Description", "NOWHERE");
    // Without a match the search form stays open, so Esc is needed to go back. LIBRARY is still
    // current then.
    driver.press("SearchCurrent");
    EXPECT_EQ(driver.answer().text, "Cannot Locate Any Projects \n");
    driver.key("Esc");
    driver.expectForm("PICKDATA");
    EXPECT_EQ(driver.text("Desc"), "LIBRARY");
}

TEST_F(ProjectScreens, SelectionMakesTheHeaderOfANewProjectAndRefusesWhatCannotBeANumber) {
    // The new database has no header row. The form therefore proposes a number from the folder's
    // name and a title from the session, and hides the select button until there is something to
    // select.
    createCurrentDatabase(engine, "C:\\DATA\\AB12______\\");
    session.project.dataLocation = "C:\\DATA\\AB12______\\";
    session.project.projTitle = padRight("A NEW SCHOOL", 60);
    openScreen(Screen::MENUPROJ, "MENUPROJ");
    EXPECT_EQ(driver.text("ProjectNo"), "AB12______");
    EXPECT_EQ(driver.text("ProjTitle"), "A NEW SCHOOL");
    EXPECT_FALSE(driver.isVisible("SelectProject"));
    driver.type("ProjectNo", "copyshop1");
    driver.press("SaveDetails");
    EXPECT_THAT(driver.answer().text, HasSubstr("'COPYSHOP' is not allowed as a project name"));
    // The blank becomes an underscore, and the tenth character is the L of SCHOOL, so ".1" is cut
    // off.
    driver.type("ProjectNo", "new school.1");
    driver.key("Tab");
    EXPECT_EQ(driver.text("ProjectNo"), "NEW_SCHOOL");
    driver.press("SaveDetails");
    // Once the header is saved the number is locked here, and the focus moves on to the button
    // that has now appeared.
    EXPECT_FALSE(driver.isEnabled("ProjectNo"));
    EXPECT_EQ(driver.focused(), "SelectProject");
    driver.press("SelectProject");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(trim(session.project.project), "NEW_SCHOOL");
    EXPECT_EQ(trim(session.project.projTitle), "A NEW SCHOOL");
}

TEST_F(ProjectScreens, ClosingAfterANewHeaderWasSavedLoadsItsSettingsWhateverTheAnswer) {
    createCurrentDatabase(engine, "C:\\DATA\\NEW\\");
    session.project.dataLocation = "C:\\DATA\\NEW\\";
    // What the project opened before this one left behind.
    session.project.localBasePath = "C:\\OLD\\ATTACHMENTS\\";
    session.project.wwwUserName = "OLDUSER";
    session.project.dateOrder = DateOrder::MonthDayYear;
    // Here the screen is started through session.open, so the test also covers what the session
    // does once the screen has closed.
    driver.start([this] { session.open(Screen::MENUPROJ); });
    driver.type("ProjectNo", "NEW1");
    driver.type("ProjTitle", "NEW ONE");
    driver.press("SaveDetails");
    driver.key("Esc");
    // "No" does not undo the saved header. The project is therefore loaded, and its blank settings
    // and default date order must replace those left in the session.
    EXPECT_EQ(driver.answer("No").title, "Modified Details");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(trim(session.project.project), "NEW1");
    EXPECT_EQ(session.project.localBasePath, "");
    EXPECT_EQ(session.project.wwwUserName, "");
    EXPECT_EQ(session.project.dateOrder, DateOrder::DayMonthYear);
}

} // namespace
} // namespace korlith::projects
