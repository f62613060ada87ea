/*
 * Drives the screen that packs and re-indexes a project's tables. A normal run drops deleted rows,
 * removes the lock file and ends the program; if indexes disagreed with their rows, a box naming
 * the tables comes before the closing one. When the lock is already held, the run stops at an
 * error box and the screen stays open.
 */
#include "core/forms/make_tables_form.h"
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

/// "Make Tables" opened to pack and re-index a project that has one deleted company.
class MakeTablesFormTest : public testing::Test, public test::ProgramSession {
protected:
    MakeTablesFormTest() {
        createCurrentDatabase(engine, folder);
        session.project.dataLocation = folder;
        const table::Table popnm = engine.open(tablePath(folder, "POPNM"));
        for (const char* nameRef : {"ARCH", "GONE"}) {
            table::Row company(popnm.structure());
            company.set(POPNM::NAMEREF, nameRef);
            popnm.append(company);
        }
        // Deleting only marks a row in this kind of table, so the file still holds GONE until it
        // is packed. The count of 1 expected later is ARCH alone.
        popnm.find(POPNM::POPNM, companyRef("GONE")).remove();
    }

    // Tests that damage a table or plant a lock do so before calling this, so the screen meets
    // that state from the start.
    void start() {
        driver.start([this] { MakeTablesForm(session, false).run(); });
        driver.expectForm("MAKETABL");
    }

    const std::string folder = "C:\\P1\\";
};

TEST_F(MakeTablesFormTest, DoItPacksEveryTableAndThenTheProgramEnds) {
    start();
    EXPECT_EQ(driver.focused(), "DoIt");
    EXPECT_EQ(driver.text("POPNM"), "");
    driver.press("DoIt");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Quit");
    EXPECT_EQ(box.text, "Sorry - You Now Have To Exit and ReLoad Korlith System\n");
    EXPECT_TRUE(driver.programEnded());
    EXPECT_EQ(engine.open(tablePath(folder, "POPNM")).rowCount(), 1);
    // The lock must not outlive the run, or the next one would be refused.
    EXPECT_FALSE(files.fileExists(folder + "LOCKED.DCT"));
}

TEST_F(MakeTablesFormTest, TheTablesWhoseIndexesDisagreedWithTheirRowsAreNamedOnce) {
    // Another program changes a company's reference in place, without its index.
    const std::string popnm = folder + "POPNM.DBF";
    std::string bytes = files.read(popnm);
    // The search includes the fill of the 8-character field. Only 4 bytes are then replaced by 4,
    // so every row keeps its place and just the index entry, still ARCH, is out of step.
    const size_t at = bytes.find("ARCH    ");
    ASSERT_NE(at, std::string::npos);
    files.write(popnm, bytes.replace(at, 4, "ARCX"));

    start();
    driver.press("DoIt");
    const test::BoxText repaired = driver.answer();
    EXPECT_EQ(repaired.title, "Tables Repaired");
    EXPECT_EQ(repaired.text, "The indexes of these tables did not agree with their rows:\nPOPNM\n"
                             "They have been rebuilt from the tables, and nothing in the tables was lost.\n");
    EXPECT_EQ(driver.answer().title, "Quit");
    EXPECT_TRUE(driver.programEnded());
    // The lookup goes through the index, so it finds ARCX only if the index was rebuilt from the
    // changed row.
    EXPECT_TRUE(engine.open(popnm).find(POPNM::POPNM, "ARCX"));
}

TEST_F(MakeTablesFormTest, ALockHeldElsewhereLeavesTheScreenOpenAndQuitChangesNothing) {
    // An empty file is enough, since its presence alone is the lock.
    files.write(folder + "LOCKED.DCT", "");
    start();
    driver.press("DoIt");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "Unable to Lock System\n");
    driver.expectForm("MAKETABL");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(driver.programEnded());
    // A lock that this run did not take must be left in place for its holder.
    EXPECT_TRUE(files.fileExists(folder + "LOCKED.DCT"));
}

} // namespace
} // namespace korlith
