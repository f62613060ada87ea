/*
 * Exports the base data of one project and imports it into a second, directly and through the two
 * screens. The constructor gives the projects rows that differ on purpose, so that each check can
 * tell what was taken over, what stayed and what was replaced. Tests export while the session is
 * on P1, call openOther() to move it to P2 and then import; progress and problems arrive through
 * events() and collect in two lists. The later tests look at refusals, tables that are busy or
 * missing, and an import broken off at each of its steps.
 */
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "database/upgrade.h"
#include "maintenance/base_data.h"
#include "maintenance/project_copy.h"
#include "maintenance/screens.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/failure_of.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using maintenance::BaseDataTables;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Project P1 exports its base data; project P2 in C:\Jobs\P2\ imports it.
class BaseDataTest : public testing::Test, public ProjectCopy {
protected:
    BaseDataTest() {
        {
            const Database db(engine, data);
            setDescByRef(db, {CodeList::Sizes, "A0"}, "A0 SHEET");
            table::Cursor header = db.poppj().cursor();
            // The header table may be empty. A blank row is then added, and a new cursor is taken
            // so that the update below finds a first row in either case.
            if (!header.first())
                db.poppj().append(table::Row(POPPJ::structure()));
            header = db.poppj().cursor();
            header.first();
            header.update([](table::Row& row) {
                row.set(POPPJ::PROJECTNO, "P1")
                    .set(POPPJ::PROJTITLE, "First job")
                    .set(POPPJ::LOGO, "logo bytes");
            });
            table::Row own(POPNM::structure());
            // Both projects have a company under eight underscores, their own, with different
            // names. An import must not overwrite that one.
            own.set(POPNM::NAMEREF, "________").set(POPNM::NAME, "Us at P1");
            db.popnm().append(own);
        }
        createCurrentDatabase(engine, other);
        const Database db(engine, other);
        table::Row header(POPPJ::structure());
        header.set(POPPJ::PROJECTNO, "P2").set(POPPJ::PROJTITLE, "Second job");
        db.poppj().append(header);
        table::Row own(POPNM::structure());
        own.set(POPNM::NAMEREF, "________").set(POPNM::NAME, "Us at P2");
        db.popnm().append(own);
        // GONE exists only in P2, so it shows whether the companies are replaced or merely added
        // to.
        table::Row gone(POPNM::structure());
        gone.set(POPNM::NAMEREF, "GONE").set(POPNM::NAME, "Only in P2");
        db.popnm().append(gone);
        files.makeFolder("C:\\Base\\");
    }

    // The callbacks write into the fixture's lists, which keep growing; a test that runs twice
    // clears them in between.
    maintenance::BaseDataEvents events() {
        return {[this](const std::string& step) { steps.push_back(step); },
                [this](const std::string& problem) { problems.push_back(problem); }};
    }

    // Moves the session to P2. The open database is closed first, as it belongs to the old
    // location.
    void openOther() {
        session.closeDatabase();
        session.project.dataLocation = other;
        session.project.project = "P2";
    }

    const std::string other = "C:\\Jobs\\P2\\";
    std::vector<std::string> steps, problems;
};

TEST_F(BaseDataTest, ExportedBaseDataIsTakenIntoAnotherProject) {
    // An empty choice of tables stands for all three, as the steps below show. The folder is given
    // in small letters to see it stored in capitals.
    ASSERT_TRUE(maintenance::exportBaseData(session, "c:\\base\\", {}, events()));
    EXPECT_THAT(steps, ElementsAre("Exporting Project Base Data", "Exporting General Defaults",
                                   "Exporting Company Data..."));
    EXPECT_EQ(session.installation.exportPath, "C:\\BASE\\");
    // An independent reader sees the settings without the structure version row.
    const std::string codes = runPython(R"(
import sys, dbfread
print(sorted(r['DESIGNATOR'] + r['CODE'] for r in dbfread.DBF(sys.argv[1])))
)",
                                        {files.hostPath("C:\\Base\\POPPM.DBF")});
    // Designator and code are joined here: Z and A0 give ZA0, and 0 and BK give 0BK.
    EXPECT_THAT(codes, HasSubstr("'0BK'"));
    EXPECT_THAT(codes, HasSubstr("'ZA0'"));
    EXPECT_THAT(codes, Not(HasSubstr("'0-1'")));

    openOther();
    steps.clear();
    ASSERT_TRUE(maintenance::importBaseData(session, "C:\\Base\\", {}, events()))
        << testing::PrintToString(problems);
    const Database db(engine, other);
    table::Cursor header = db.poppj().cursor();
    ASSERT_TRUE(header.first());
    // The header is taken over in part: number and title stay those of P2, while the logo comes
    // from P1.
    EXPECT_EQ(header.trimmed(POPPJ::PROJECTNO), "P2");
    EXPECT_EQ(header.trimmed(POPPJ::PROJTITLE), "Second job");
    EXPECT_EQ(header[POPPJ::LOGO], "logo bytes");
    EXPECT_EQ(trimRight(getDescByRef(db, {CodeList::Sizes, "A0"})), "A0 SHEET");
    // The version row is left out of the export, so the target has to keep its own through the
    // replacement.
    EXPECT_EQ(trimRight(getDescByRef(db, "0-1")), "1.10");
    EXPECT_EQ(db.popnm().find(POPNM::POPNM, "________").trimmed(POPNM::NAME), "Us at P2");
    EXPECT_TRUE(db.popnm().find(POPNM::POPNM, "ARCH").onRow());
    EXPECT_FALSE(db.popnm().find(POPNM::POPNM, "GONE").onRow());
    int versionRows = 0;
    // A look-up stops at one row and would hide a duplicate, so the rows are counted; each
    // comparison adds 0 or 1.
    for (table::Cursor& row : db.poppm().rows())
        versionRows += row[POPPM::DESIGNATOR] + row[POPPM::CODE] == "0-1";
    EXPECT_EQ(versionRows, 1);
}

TEST_F(BaseDataTest, RefusesTheProjectsOwnFolderAndAnotherDatabase) {
    files.makeFolder(data + "Sub\\");
    // Other letters and a missing final backslash must not hide that the folder lies inside the
    // project.
    EXPECT_EQ(refusalOf([&] { maintenance::exportBaseData(session, "C:\\JOBS\\p 1\\sub", {}, events()); }),
              "Current and Export Paths are the same!");
    EXPECT_EQ(refusalOf([&] { maintenance::exportBaseData(session, other, {}, events()); }),
              "Korlith Database Exists in Export Path");
    EXPECT_EQ(refusalOf([&] { maintenance::exportBaseData(session, "", {}, events()); }),
              "Korlith Database Exists in Export Path");
    // An empty folder is refused on import too, but with the words for identical paths.
    EXPECT_EQ(refusalOf([&] { maintenance::importBaseData(session, "", {}, events()); }),
              "Current and Import Paths are the same!");
    EXPECT_FALSE(files.fileExists(other + "POPNM.DBF.new"));
    // A refused target is not remembered, so the path is still the one from the start.
    EXPECT_EQ(session.installation.exportPath, "C:\\$INCOMING\\");
}

TEST_F(BaseDataTest, AMissingOrBusyTableIsToldAndTheRunIsNotCompleted) {
    // The three flags stand for header, settings and companies. Without the last, no POPNM file is
    // written, which the import below then misses.
    ASSERT_TRUE(maintenance::exportBaseData(session, "C:\\Base\\", {true, true, false}, events()));
    EXPECT_FALSE(files.fileExists("C:\\Base\\POPNM.DBF"));
    openOther();
    table::Engine otherWorkstation(files);
    // The settings table stays open in another engine until the test ends, so the import cannot
    // get it for itself.
    const Database busy(otherWorkstation, other);
    busy.poppm();

    EXPECT_FALSE(maintenance::importBaseData(session, "C:\\Base\\", {}, events()));
    // The busy table does not stop the run: the missing company file is still looked for and told,
    // and the result is false for both.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_THAT(problems[0], HasSubstr("POPPM is in use by another user"));
    EXPECT_EQ(problems[1], "Company Details File Not Found (POPNM)");
    // The old company is still there, as a missing file must not empty the table it was meant to
    // fill.
    EXPECT_EQ(busy.popnm().find(POPNM::POPNM, "GONE").trimmed(POPNM::NAME), "Only in P2");
    EXPECT_FALSE(codeExists(busy, {CodeList::Sizes, "A0"}));
}

TEST_F(BaseDataTest, AnImportCutShortLeavesTheCompaniesAsTheyWere) {
    // Added while the session is on P1, so it can reach P2 only through the import.
    addCompany("FROM-P1");
    ASSERT_TRUE(maintenance::exportBaseData(session, "C:\\Base\\", {false, false, true}, events()));
    openOther();
    // Lists the companies of P2 from a newly opened database, so that nothing held by the session
    // is read. Sorting makes two lists comparable whatever the order of rows.
    const auto companies = [&] {
        session.closeDatabase();
        std::vector<std::string> found;
        for (table::Cursor& row : Database(engine, other).popnm().rows())
            found.push_back(row.trimmed(POPNM::NAMEREF) + " " + row.trimmed(POPNM::NAME));
        std::ranges::sort(found);
        return found;
    };
    const std::vector<std::string> original = companies();
    ASSERT_THAT(original, testing::Contains("GONE Only in P2"));

    int failures = 0;
    for (int step = 0;; ++step) {
        // Taken anew in each round: a round may complete in spite of its fault, and the next one
        // then starts from the imported companies.
        const std::vector<std::string> before = companies();
        home.faults.failAfter(step, FaultyCalls::Fault::Once, "POPNM");
        problems.clear();
        const bool completed =
            maintenance::importBaseData(session, "C:\\Base\\", {false, false, true}, events());
        const bool struck = home.faults.struck();
        home.faults.heal();
        const std::vector<std::string> now = companies();
        // An import may fail only if the fault has struck; a failure of its own accord ends the
        // test.
        ASSERT_TRUE(completed || struck);
        if (completed) {
            // The fault met a write that the table took in its stride.
            EXPECT_THAT(now, testing::Contains("FROM-P1 FROM-P1 Ltd")) << "step " << step;
            EXPECT_THAT(now, testing::Contains("________ Us at P2")) << "step " << step;
            EXPECT_THAT(now, Not(testing::Contains("GONE Only in P2"))) << "step " << step;
            // Without a strike the fault lay beyond the last step, so every step has been tried.
            if (!struck)
                break;
            continue;
        }
        ASSERT_EQ(now, before) << "step " << step;
        // Exactly one problem is told, and its promise is the one checked just above.
        ASSERT_THAT(problems, ElementsAre(HasSubstr("It has been left as it was."))) << "step " << step;
        ++failures;
    }
    // At least three steps must have failed, or the loop has not shown that a table is left as it
    // was.
    EXPECT_GT(failures, 2);
}

TEST_F(BaseDataTest, TheImportScreenSaysEachProblemAndDoesNotCallTheRunCompleted) {
    maintenance::addScreens(screens);
    openOther();
    openScreen(Screen::IMPTDATA, "IMPTDATA");
    EXPECT_FALSE(driver.isChecked("Companies"));
    driver.press("Companies");
    driver.press("GetPath");
    driver.choose("C:\\Base\\");
    driver.press("Run");
    EXPECT_EQ(driver.answer().text, "Company Details File Not Found (POPNM)\n");
    EXPECT_EQ(driver.text("Message"), "Import Not Completed");
}

TEST_F(BaseDataTest, TheExportScreenTakesEveryTableUnlessToldOtherwise) {
    maintenance::addScreens(screens);
    openScreen(Screen::EXPTDATA, "EXPTDATA");
    for (const char* box : {"Header", "Settings", "Companies"})
        EXPECT_TRUE(driver.isChecked(box)) << box;
    // A cancelled chooser names the project's own folder.
    driver.press("GetPath");
    driver.choose("");
    EXPECT_EQ(driver.text("ExportPath"), "");
    driver.press("Run");
    EXPECT_EQ(driver.answer().text, "Korlith Database Exists in Export Path\n");
    // After the refusal nothing may have gone to the path that stood there before.
    EXPECT_FALSE(files.fileExists("C:\\$INCOMING\\POPPJ.DBF"));

    // All boxes start ticked, so this press takes the settings out; POPPM is then the one file not
    // written.
    driver.press("Settings");
    driver.press("GetPath");
    driver.choose("C:\\Base\\");
    driver.press("Run");
    EXPECT_EQ(driver.text("Message"), "Export Completed");
    EXPECT_TRUE(files.fileExists("C:\\Base\\POPPJ.DBF"));
    EXPECT_TRUE(files.fileExists("C:\\Base\\POPNM.DBF"));
    EXPECT_FALSE(files.fileExists("C:\\Base\\POPPM.DBF"));
    EXPECT_EQ(session.installation.exportPath, "C:\\BASE\\");
}

} // namespace
} // namespace korlith::test
