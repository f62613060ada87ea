/*
 * Tests the workstation's list of projects: deriving folder names and numbers, adding and editing
 * rows, finding a project, and searching a folder tree for unlisted ones. The fixture creates an
 * empty list table in a scratch file system, and the tests fill it with rows of description and
 * path. The functions under test work on that table or on a cursor into it, so results are read
 * back from the table, from the cursor, or from the messages passed to callbacks.
 */
#include "database/make_tables.h"
#include "projects/new_project.h"
#include "projects/project_header.h"
#include "projects/project_list.h"
#include "support/failure_of.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::projects {
namespace {

using test::refusalOf;

using testing::ElementsAre;

class ProjectListTest : public testing::Test {
protected:
    // The cursor is placed on the new row through the position that append returns, so a caller
    // can edit that row at once.
    table::Cursor addRow(std::string_view description, std::string_view path) {
        table::Row row(list.structure());
        row.set(DTAFILES::DESC, description).set(DTAFILES::PATH, path);
        table::Cursor cursor = list.cursor(DTAFILES::DTAFILES);
        cursor.goTo(list.append(row));
        return cursor;
    }

    test::ScratchHome home;
    table::Engine engine{home.files};
    // Members are initialised in the order they are declared, so this one makes the folder before
    // the table below is created in it. The comma expression is there for its effect; the value is
    // just true. Moving it below the list would break the fixture.
    bool folderMade_ = (home.files.makeFolder("C:\\LIST\\"), true);
    table::Table list = engine.create("C:\\LIST\\POPFILES.DBF", DTAFILES::structure(), {DTAFILES::DTAFILES},
                                      table::Sharing::Shared);
};

TEST(ProjectNumbers, NameTheirFoldersAndAreMadeFitForFiles) {
    // Numbers are ten characters long. "AB 12" has five, so its blank becomes an underscore and
    // five more fill it up. An empty number adds no folder, leaving the base path alone.
    EXPECT_EQ(newProjectFolder("C:\\DATA\\", "AB 12"), "C:\\DATA\\AB_12_____\\");
    EXPECT_EQ(newProjectFolder("C:\\DATA\\", "A.B,C\\D/E|"), "C:\\DATA\\A_B_C_D_E_\\");
    EXPECT_EQ(newProjectFolder("C:\\DATA\\", ""), "C:\\DATA\\");
    // The eleventh character and those after it are dropped: P, 1, 2, 3 and 4, each followed by a
    // replaced sign, already make ten. Unlike the folder name, a short number is filled up with
    // blanks.
    EXPECT_EQ(projectNumber("P 1&2/3+4.5:*?\"<>|%6"), "P_1_2_3_4_");
    EXPECT_EQ(projectNumber(":*?\"<>|%AB"), "________AB");
    EXPECT_EQ(projectNumber("AB12"), "AB12      ");
    EXPECT_EQ(proposedNumber("C:\\KorlithData\\AB12______\\"), "AB12______");
}

TEST_F(ProjectListTest, ANewProjectNeedsANumberAFreshDescriptionAndAFolderThatHoldsNoListedOne) {
    addRow("HOSPITAL", "C:\\DATA\\HOSP\\INNER\\");
    // A folder equal to the base path is what an empty number yields, so it is refused for want of
    // an abbreviation, whatever the description.
    EXPECT_EQ(refusalOf([&] { addNewProject(list, "C:\\DATA\\", "X", "C:\\DATA\\"); }),
              "You Must Specify a Unique Project Abbreviation");
    EXPECT_EQ(refusalOf([&] { addNewProject(list, "C:\\DATA\\", "HOSPITAL", "C:\\DATA\\P2\\"); }),
              "A Project with this Description Already Exists");
    // HOSP holds the listed HOSP\INNER, so it is refused. The reverse is allowed: DEEPER lies
    // inside a listed folder and is added below.
    EXPECT_EQ(refusalOf([&] { addNewProject(list, "C:\\DATA\\", "CLINIC", "C:\\DATA\\HOSP\\"); }),
              "An Entry For This Project Already Exists");
    const table::Cursor added =
        addNewProject(list, "C:\\DATA\\", "CLINIC", "C:\\DATA\\HOSP\\INNER\\DEEPER\\");
    EXPECT_EQ(added.trimmed(DTAFILES::DESC), "CLINIC");
    // One row from the start and one added: the three refused calls stored nothing.
    EXPECT_EQ(list.rowCount(), 2u);
}

TEST_F(ProjectListTest, EditsAreCheckedBeforeTheyAreStored) {
    table::Cursor row = addRow(newDatabase, "");
    addRow("SCHOOL", "C:\\S\\");
    // Text after the placeholder does not help; a description that still begins with it is
    // refused.
    EXPECT_EQ(refusalOf([&] { saveListRow(row, "<NEW DATABASE> 2", "C:\\X\\"); }),
              "You must change the description to something more meaningful!");
    // The drive is recognised despite the leading blank and the small letter.
    EXPECT_THAT(refusalOf([&] { saveListRow(row, "LIBRARY", " a:\\X\\"); }),
                testing::HasSubstr("will not allow a project to be created on either an A: or B: drive"));
    EXPECT_EQ(refusalOf([&] { saveListRow(row, "SCHOOL", "C:\\X\\"); }),
              "Sorry a project with this description Already Exists");
    // listedPath closes a folder path with a backslash, but leaves a bare drive such as "D:"
    // alone, as the last check shows.
    saveListRow(row, "LIBRARY", listedPath("C:\\LIB"));
    row.reread();
    EXPECT_EQ(row.trimmed(DTAFILES::PATH), "C:\\LIB\\");
    EXPECT_EQ(listedPath("D:"), "D:");
}

TEST_F(ProjectListTest, FindingMatchesByTheWayChosenAndStartsAfterAMatchingCurrentRow) {
    addRow("CITY HALL", "C:\\1\\");
    addRow("HALL OF FAME", "C:\\2\\");
    addRow("TOWN HALL", "C:\\3\\");
    table::Cursor row = list.cursor(DTAFILES::DTAFILES);
    std::vector<int> counts;
    const auto count = [&](int tested) { counts.push_back(tested); };

    // The search runs from the top and ignores letter case. The first row already matches, so
    // progress is reported once, with 0.
    ASSERT_TRUE(findProject(row, false, Match::Ends, "hall", count));
    EXPECT_EQ(row.trimmed(DTAFILES::DESC), "CITY HALL");
    EXPECT_THAT(counts, ElementsAre(0));
    // The current row, CITY HALL, matches too. Starting after it is what lets a repeated search
    // move on; HALL OF FAME does not end in the text and is passed over.
    ASSERT_TRUE(findProject(row, true, Match::Ends, "HALL", count));
    EXPECT_EQ(row.trimmed(DTAFILES::DESC), "TOWN HALL");
    // An empty text finds nothing, although every description contains it, and a failed search
    // leaves the cursor where it was.
    EXPECT_FALSE(findProject(row, true, Match::Contains, "", count));
    EXPECT_EQ(row.trimmed(DTAFILES::DESC), "TOWN HALL");
    EXPECT_FALSE(findProject(row, false, Match::Starts, "TOWN HALL X", count));
}

TEST_F(ProjectListTest, ASearchAddsUnlistedProjectsAndCountsTheRest) {
    for (const char* folder : {"C:\\TREE\\A\\", "C:\\TREE\\B\\", "C:\\TREE\\B\\C\\"})
        createCurrentDatabase(engine, folder);
    home.files.makeFolder("C:\\TREE\\D\\");
    // D has a database file of that name but no tables. The report counts it under none of its
    // headings.
    home.files.write("C:\\TREE\\D\\Korlith.DBC", "");
    {
        // The braces end the table's life before the search begins to open the project folders.
        const table::Table poppj = engine.open("C:\\TREE\\A\\POPPJ.DBF");
        table::Row header(poppj.structure());
        header.set(POPPJ::PROJECTNO, "A").set(POPPJ::PROJTITLE, "  AIRPORT");
        poppj.append(header);
    }
    addRow("BRIDGE", "C:\\TREE\\B\\");
    home.files.makeFolder("C:\\WORK\\");

    std::vector<std::string> messages;
    const ProjectSearch search =
        addProjectsBelow(engine, list, "C:\\TREE\\", "C:\\WORK\\", [&](std::string_view text) {
            messages.emplace_back(text);
            return true;
        });
    // The three located are A, B and B\C. A and B\C are added, and B is in the list already.
    EXPECT_EQ(search.report(),
              "Located :3 'Real' Possibilities.\r\nADDED :2 Project(s) to the list.\r\n1 Project(s) "
              "were found, but already existed in the list.\r\n0 Folder(s) without any data to add.");
    std::vector<std::string> rows;
    for (const table::Cursor& row : list.rows(DTAFILES::DTAFILES))
        rows.push_back(row.trimmed(DTAFILES::DESC) + "|" + row.trimmed(DTAFILES::PATH));
    // B\C has no header row, so its description stays blank and sorts first. The leading blanks of
    // AIRPORT are kept in the list, though the message shows the title without them.
    EXPECT_THAT(rows, ElementsAre("|C:\\TREE\\B\\C\\", "  AIRPORT|C:\\TREE\\A\\", "BRIDGE|C:\\TREE\\B\\"));
    // Breadth first: the sub-folders of one level before any of the next.
    const auto checked = [&](std::string_view folder) {
        return std::find(messages.begin(), messages.end(), "Checking..." + std::string(folder)) -
               messages.begin();
    };
    // D lies one level down and B\C two, so D comes first. Going depth first would visit B\C
    // straight after B.
    EXPECT_LT(checked("C:\\TREE\\D\\"), checked("C:\\TREE\\B\\C\\"));
    EXPECT_THAT(messages, testing::Contains("Adding AIRPORT"));
}

} // namespace
} // namespace korlith::projects
