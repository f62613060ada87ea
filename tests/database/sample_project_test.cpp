/*
 * Runs the sample-project tool for 200 documents and checks the database it leaves. Each table is
 * verified first, then the row counts, and then the links between tables: revisions to documents,
 * transmittals to companies and orders, and issue lines to both their transmittal and their
 * revision.
 */
#include "database/layouts.h"
#include "platform/base/text.h"
#include "project.h"
#include "support/child_process.h"
#include "support/locations.h"

#include <set>

namespace korlith::test {
namespace {

using testing::IsEmpty;

class SampleProjectTest : public ProjectTest {
protected:
    // The tool makes the database, so the fixture must not.
    SampleProjectTest() : ProjectTest(false) {}
};

TEST_F(SampleProjectTest, TheSampleProjectIsConsistentAndScalesWithItsDocuments) {
    home.files.eraseFolder(folder);
    // The tool runs as a child process and inherits this variable, which names the scratch home.
    setenv("KORLITH_HOME", home.files.hostHome().c_str(), 1);
    const CommandResult result =
        runCommand({buildPath("tools/sample-project"), home.files.hostPath(folder), "200"});
    ASSERT_EQ(result.status, 0) << result.output;

    db.emplace(engine, folder);
    for (const TableLayout& layout : projectTables())
        EXPECT_THAT(engine.open(tablePath(folder, layout.name)).verify(), IsEmpty()) << layout.name;
    EXPECT_EQ(db->popin().rowCount(), 200);
    EXPECT_NEAR(db->popiv().rowCount(), 1000, 200);
    EXPECT_NEAR(db->poptr().rowCount(), 300, 30);
    EXPECT_NEAR(db->popis().rowCount(), 10'000, 1000);

    int64_t expectedDrgNo = 0;
    for (const table::Cursor& revision : db->popiv().rows(POPIV::POPIV2)) {
        // POPIV2 runs by receipt number, so this demands 1, 2, 3 and so on without a gap or a
        // repeat.
        EXPECT_EQ(revision[POPIV::DRGNO], runningNumber(++expectedDrgNo));
        EXPECT_TRUE(db->popin().find(POPIN::POPIN1, DocumentKey(revision).key()))
            << revision[POPIV::CLIENTDRG];
    }
    std::map<std::string, std::string> lastMcino;
    for (const table::Cursor& transmittal : db->poptr().rows(POPTR::POPTR)) {
        const std::string recipient = transmittal[POPTR::NAMEREF];
        EXPECT_TRUE(db->popnm().find(POPNM::POPNM, recipient));
        // A recipient met for the first time compares against the empty string that the map
        // creates; after that, each number must be above the one before it.
        EXPECT_GT(transmittal[POPTR::MCINO], lastMcino[recipient]);
        lastMcino[recipient] = transmittal[POPTR::MCINO];
        if (!isBlank(transmittal.view(POPTR::LPONO))) {
            EXPECT_TRUE(db->poplo().find(POPLO::POPLO1, transmittal[POPTR::LPONO]));
        }
    }
    table::Cursor transmittal = db->poptr().cursor(POPTR::POPTR);
    table::Cursor revision = db->popiv().cursor(POPIV::POPIV2);
    int faults = 0;
    for (const table::Cursor& line : db->popis().rows()) {
        // The two seeks come first because the comparisons after them read the rows they land on;
        // `&&` stops at a failed seek.
        const bool sound = transmittal.seek(line[POPIS::ISSUREF]) && revision.seek(line[POPIS::DRGNO]) &&
                           transmittal[POPTR::NAMEREF] == line[POPIS::NAMEREF] &&
                           transmittal[POPTR::ISSUDATE] == line[POPIS::ISSUDATE] &&
                           transmittal[POPTR::MCINO] == line[POPIS::MCINO] &&
                           transmittal[POPTR::BATCH] == line[POPIS::BATCH] &&
                           RevisionKey(revision).key() == RevisionKey(line).key() &&
                           revision[POPIV::ISSUED] && revision[POPIV::DATERECD] <= line[POPIS::ISSUDATE];
        // Faults are counted, so that some 10,000 lines give one failure at most.
        faults += !sound;
    }
    EXPECT_EQ(faults, 0);
}

} // namespace
} // namespace korlith::test
