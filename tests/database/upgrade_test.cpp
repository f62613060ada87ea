/*
 * Upgrades projects left at older structure versions and checks that rows, orders and fields come
 * out as the current layout wants them. A test makes the tables at a version, fills them, and
 * calls `upgrade`, which returns the progress lines and gathers messages in the fixture;
 * `expectCurrentAndSound` then compares every project table with its layout. Other tests cut the
 * upgrade short, give it a version it does not know, or hold the project open elsewhere. The
 * tables are opened by name through the engine, because a Database in `db` is not made here.
 */
#include "database/layouts.h"
#include "database/make_tables.h"
#include "database/upgrade.h"
#include "platform/base/text.h"
#include "project.h"

namespace korlith::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// A project left at an older structure version, with rows in every table.
class UpgradeTest : public ProjectTest {
protected:
    // Each test makes its own tables at the version it needs, so the folder starts out empty.
    UpgradeTest() : ProjectTest(false) {}

    table::Table open(std::string_view name) const { return engine.open(tablePath(folder, name)); }

    // The table is opened with whatever structure it has at that moment, so the same filling code
    // serves both old and current versions.
    void append(std::string_view name, const std::function<void(table::Row&)>& fill) const {
        const table::Table table = open(name);
        table::Row row = table.blankRow();
        fill(row);
        table.append(row);
    }

    /// The project number "P1" stood for the own organisation while it was 8 wide.
    void fill() const {
        append("POPPJ",
               [](table::Row& row) { row.set(POPPJ::PROJECTNO, "P1").set(POPPJ::PROJTITLE, "Library"); });
        // "P1X" begins with the project number without being equal to it, so it shows that only a
        // whole match becomes the own organisation.
        for (const char* nameRef : {"P1", "ARCH", "P1X"})
            append("POPNM",
                   [&](table::Row& row) { row.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, nameRef); });
        int drgNo = 0;
        for (const char* madeBy : {"P1", "ARCH", "P1X"}) {
            append("POPIN", [&](table::Row& row) {
                // The title is 80 characters long and fills the old width completely, so any loss
                // while the field is widened would show.
                row.set(POPIN::MADEBY, madeBy)
                    .set(POPIN::CLIENTDRG, "D-1")
                    .set(POPIN::DRGTITLE, std::string(80, 'T'));
                row.set(POPIN::COMMENTS, "Line%/C%%/N%two");
            });
            for (const char* revNo : {"A", "B"}) {
                // Six revisions come out, numbered 1 to 6 and dated 1 to 6 January. Each document
                // has reason RA first and RB last, so RB is the one its latest revision carries.
                ++drgNo;
                append("POPIV", [&](table::Row& row) {
                    row.set(POPIV::MADEBY, madeBy).set(POPIV::CLIENTDRG, "D-1").set(POPIV::REVNO, revNo);
                    row.set(POPIV::DRGNO, runningNumber(drgNo)).set(POPIV::DATERECD, Date(2025, 1, drgNo));
                    row.set(POPIV::DRGRESE, std::string("R") + revNo);
                });
            }
        }
        // Transmittal 2 is missing; the line on 1 carries another date than its transmittal.
        for (const auto& [issuRef, nameRef, madeBy] :
             {std::tuple{1, "P1", "ARCH"}, {2, "ARCH", "P1"}, {1, "P1X", "P1X"}})
            append("POPIS", [&](table::Row& row) {
                row.set(POPIS::ISSUREF, runningNumber(issuRef))
                    .set(POPIS::NAMEREF, nameRef)
                    .set(POPIS::MADEBY, madeBy);
                // The negative count checks that the sign survives when rows are copied to a new
                // structure.
                row.set(POPIS::ISSUDATE, Date(2025, 6, 30)).set(POPIS::FSCOPIES, -1);
            });
        append("POPTR", [](table::Row& row) {
            row.set(POPTR::ISSUREF, runningNumber(1))
                .set(POPTR::NAMEREF, "P1")
                .set(POPTR::ISSUDATE, Date(2025, 7, 1));
            row.set(POPTR::COMMENT, "Above").set(POPTR::NOTES, "Below");
        });
        append("POPPM", [](table::Row& row) {
            row.set(POPPM::DESIGNATOR, "S").set(POPPM::CODE, "FC").set(POPPM::NOTES, "N");
        });
    }

    // The lines belong to one call, while `messages` collects over the life of the fixture and can
    // still be read after an upgrade that threw.
    std::vector<std::string> upgrade() {
        std::vector<std::string> lines;
        UpgradeEvents events;
        events.message = [&](std::string_view text) { messages.emplace_back(text); };
        events.line = [&](std::string_view text) { lines.emplace_back(text); };
        upgradeStructure(engine, folder, events);
        return lines;
    }

    void expectCurrentAndSound() const {
        // The recorded version alone would prove little, so each table is also verified and
        // checked for every order and field of the current layout.
        EXPECT_EQ(storedVersion(engine, folder), "1.10");
        for (const TableLayout& layout : projectTables()) {
            const table::Table table = open(layout.name);
            EXPECT_THAT(table.verify(), IsEmpty()) << layout.name;
            for (const table::Order& order : layout.ordersAt(currentVersion))
                EXPECT_TRUE(table.hasOrder(order)) << order.name;
            const table::Structure current = layout.structureAt(currentVersion);
            for (const table::Field& field : current.fields())
                EXPECT_EQ(table.structure().find(field.name()), field) << field.name();
        }
    }

    std::vector<std::string> messages;
};

TEST_F(UpgradeTest, FromTheFirstVersionEveryRowIsKeptAndTheProjectNumberBecomesTheOwnOrganisation) {
    // Versions are passed as whole numbers here: 100 is 1.00 and 106 is 1.06.
    makeDatabaseAt(engine, folder, 100);
    fill();
    // A database of the first version may have no version row at all.
    open("POPPM").find(POPPM::POPPM, "0-1").remove();

    EXPECT_THAT(upgrade(),
                ElementsAre("Updating structure from 1.00", "Updating structure from 1.01",
                            "Updating structure 1.03", "Updating structure 1.04", "Updating structure 1.05",
                            "Updating structure 1.06", "Updating structure 1.07", "Updating structure 1.08",
                            "Updating structure 1.09", "Updating structure 1.10", "Update Completed"));
    // The two blanks after "from" surround an empty version, because the row that records it was
    // removed above.
    EXPECT_THAT(messages, ElementsAre("Updating Database Structure from  to 1.10"));
    expectCurrentAndSound();
    EXPECT_FALSE(home.files.fileExists(folder + "LOCKED.DCT"));

    const std::string own = ownOrganisation;
    const auto column = [&](std::string_view table, const table::TextField& field) {
        std::vector<std::string> values;
        for (const table::Cursor& row : open(table).rows())
            values.push_back(row.trimmed(field));
        return values;
    };
    EXPECT_THAT(column("POPPJ", POPPJ::PROJECTNO), ElementsAre("P1"));
    // Only the exact reference "P1" is replaced. The company's name is also "P1" and must stay, as
    // must the project number itself.
    EXPECT_THAT(column("POPNM", POPNM::NAMEREF), ElementsAre(own, "ARCH", "P1X"));
    EXPECT_THAT(column("POPNM", POPNM::NAME), ElementsAre("P1", "ARCH", "P1X"));
    EXPECT_THAT(column("POPIN", POPIN::MADEBY), ElementsAre(own, "ARCH", "P1X"));
    EXPECT_THAT(column("POPIN", POPIN::DRGTITLE),
                ElementsAre(std::string(80, 'T'), std::string(80, 'T'), std::string(80, 'T')));
    EXPECT_THAT(column("POPIV", POPIV::MADEBY), ElementsAre(own, own, "ARCH", "ARCH", "P1X", "P1X"));
    // The line with issue 2 was made by "P1" and the one with issue 1 was sent to it, so the two
    // fields are replaced independently of each other.
    EXPECT_THAT(column("POPIS", POPIS::MADEBY), ElementsAre("ARCH", own, "P1X"));
    EXPECT_THAT(column("POPIS", POPIS::NAMEREF), ElementsAre(own, "ARCH", "P1X"));
    EXPECT_THAT(column("POPTR", POPTR::NAMEREF), ElementsAre(own));
    table::Cursor transmittal = open("POPTR").find(POPTR::POPTR, runningNumber(1));
    EXPECT_EQ(transmittal[POPTR::COMMENT] + transmittal[POPTR::NOTES], "AboveBelow");
    EXPECT_TRUE(open("POPLO").hasOrder(POPLO::POPLO2));
    // LPONO came after NOTES; readers take the fields by name, as another program does.
    std::vector<std::string> names;
    for (const table::Field& field : open("POPTR").structure().fields())
        names.emplace_back(field.name());
    EXPECT_THAT(names, ElementsAre("ISSUREF", "NAMEREF", "ISSUDATE", "DRGRESE", "MCINO", "COMMENT", "NOTES",
                                   "LPONO", "BATCH"));
    // The reference for the own organisation reads as eight underscores, and the added fields
    // LPONO and BATCH are empty.
    EXPECT_THAT(readByPeer("POPTR", "ISSUREF,NAMEREF,LPONO,NOTES,BATCH"),
                ElementsAre("       1|________||Below|"));
    EXPECT_THAT(readByPeer("POPIV", "DRGNO"), testing::SizeIs(6));
    EXPECT_THAT(readByPeer("POPNM", "NAMEREF,AKA,FINISHED"),
                ElementsAre("________||False", "ARCH||False", "P1X||False"));

    // Lines take their transmittal's date; one whose transmittal is missing keeps its own.
    std::vector<std::string> dates;
    for (const table::Cursor& line : open("POPIS").rows())
        dates.push_back(line[POPIS::ISSUDATE].key() + " " + std::to_string(line[POPIS::FSCOPIES]));
    // The first and third lines refer to transmittal 1 and move from 30 June to its 1 July. The
    // second refers to transmittal 2, which does not exist.
    EXPECT_THAT(dates, ElementsAre("20250701 -1", "20250630 -1", "20250701 -1"));

    // Each document stands in POPIN3 under the reason of its latest revision.
    std::vector<std::string> byReason;
    for (const table::Cursor& document : open("POPIN").rows(POPIN::POPIN3))
        byReason.push_back(document.key().substr(0, 12));
    // Twelve characters cover the reason (2), the maker (8) and the start of the document number.
    // Underscores sort after capital letters, which puts the own organisation last.
    EXPECT_THAT(byReason, ElementsAre("RBARCH    D-", "RBP1X     D-", "RB________D-"));
    // The title order, built while titles were 80 wide, holds them at their new width.
    EXPECT_THAT(dumpByPeer("POPIN", "POPIN2"),
                testing::Contains(std::string(80, 'T') + std::string(20, ' ') + "ARCH    D-1 2"));
    // The encoded line break must come through the upgrade as marks, not decoded.
    EXPECT_EQ(open("POPIN").find(POPIN::POPIN1, "ARCH")[POPIN::COMMENTS], "Line%/C%%/N%two");
}

TEST_F(UpgradeTest, ABlankProjectNumberGivesNoReferenceToTheOwnOrganisation) {
    makeDatabaseAt(engine, folder, 100);
    append("POPPJ", [](table::Row& row) { row.set(POPPJ::PROJTITLE, "No number yet"); });
    // This line leaves its maker blank, just as the project number is blank. If the two were
    // compared without a check for blanks, they would match and the line would pass to the own
    // organisation.
    append("POPIS", [](table::Row& row) { row.set(POPIS::ISSUREF, runningNumber(1)); });
    upgrade();
    const table::Cursor line = open("POPIS").findLast(POPIS::POPIS5);
    ASSERT_TRUE(line);
    EXPECT_EQ(line[POPIS::MADEBY], POPIS::MADEBY.padded(""));
    EXPECT_EQ(open("POPPJ").find(POPPJ::POPPJ, "")[POPPJ::PROJTITLE],
              POPPJ::PROJTITLE.padded("No number yet"));
}

TEST_F(UpgradeTest, FromAnIntermediateVersionOnlyTheLaterStepsRunAndEveryRowIsKept) {
    makeDatabaseAt(engine, folder, 106);
    fill();
    // Rows are taken down before the upgrade in the form `contents` gives them, with the table
    // name in front so that a failure shows where it belongs.
    std::vector<std::string> before;
    for (const std::string_view name : {"POPIN", "POPIV", "POPNM", "POPTR", "POPPJ"})
        for (const std::string& row : contents(open(name)))
            before.push_back(std::string(name) + row);

    EXPECT_THAT(upgrade(),
                ElementsAre("Updating structure 1.07", "Updating structure 1.08", "Updating structure 1.09",
                            "Updating structure 1.10", "Update Completed"));
    EXPECT_THAT(messages, ElementsAre("Updating Database Structure from 1.06 to 1.10"));
    expectCurrentAndSound();

    // The added fields come last and empty, so each row reads as before with blanks after it.
    std::vector<std::string> after;
    for (const std::string_view name : {"POPIN", "POPIV", "POPNM", "POPTR", "POPPJ"})
        for (const std::string& row : contents(open(name)))
            after.push_back(std::string(name) + row);
    ASSERT_EQ(after.size(), before.size());
    // A prefix is enough because `contents` writes fields in stored order and trims padding, so
    // neither a field added at the end nor a wider text disturbs what came before.
    for (size_t row = 0; row < before.size(); ++row)
        EXPECT_TRUE(after[row].starts_with(before[row])) << before[row] << "\n" << after[row];
    // A company reference is rewritten by the first step only.
    EXPECT_TRUE(open("POPNM").find(POPNM::POPNM, "P1      "));
}

TEST_F(UpgradeTest, AStepThatWasCutShortRunsAgainFromTheVersionItRecorded) {
    createCurrentDatabase(engine, folder);
    fill();
    // The tables already have the current structure and only the recorded version is set back. The
    // steps from 1.08 on must therefore cope with work that has been done before.
    updateStpm(engine, folder, "1.07");
    EXPECT_THAT(upgrade(), ElementsAre("Updating structure 1.08", "Updating structure 1.09",
                                       "Updating structure 1.10", "Update Completed"));
    expectCurrentAndSound();
}

TEST_F(UpgradeTest, AnUpgradeStoppedByAFullDiskAtAnyPointIsTakenUpAgainAndKeepsEveryRow) {
    // Each number is how many changes succeed before the disk fails, spread so that the failure
    // falls in different places. Even the largest must come before the upgrade is finished, since
    // the call is expected to throw.
    for (const int changes : {0, 2, 5, 9, 14, 20, 27, 35, 44, 54, 65, 77, 90, 104, 119}) {
        SCOPED_TRACE(changes);
        home.files.eraseFolder(folder);
        makeDatabaseAt(engine, folder, 100);
        fill();
        // All later changes fail as well, so the interrupted upgrade cannot tidy up after itself
        // until `heal` is called.
        home.faults.failAfter(changes, FaultyCalls::Fault::FromThenOn);
        EXPECT_THROW(upgrade(), Error);
        home.faults.heal();
        // The stopped run leaves its lock file behind, and it has to be cleared before the upgrade
        // can take the lock again.
        ASSERT_TRUE(clearStaleLock(home.files, folder));
        const std::string reached = storedVersion(engine, folder);
        // Whatever step was reached, the version on record must be one that the upgrade knows, or
        // it could not be taken up again.
        EXPECT_TRUE(knownVersion(reached)) << reached;
        upgrade();
        expectCurrentAndSound();
        // Three documents with two revisions each give 6, and `fill` adds three issue lines. A
        // step that ran twice must neither lose rows nor double them.
        EXPECT_EQ(open("POPIV").rowCount(), 6);
        EXPECT_EQ(open("POPIS").rowCount(), 3);
        EXPECT_TRUE(open("POPNM").find(POPNM::POPNM, ownOrganisation));
        // The search key is the reason followed by the own organisation, so it also shows that
        // POPIN3 was rebuilt with both.
        EXPECT_EQ(open("POPIN").find(POPIN::POPIN3, "RB________")[POPIN::COMMENTS], "Line%/C%%/N%two");
    }
}

TEST_F(UpgradeTest, AVersionThatNoStepLeadsOnFromIsRefusedAndNothingChanges) {
    makeDatabaseAt(engine, folder, 105);
    fill();
    updateStpm(engine, folder, "1.04b");
    const std::vector<std::string> before = contents(open("POPIN"));
    // By its value the version counts as older, so age alone would let the upgrade begin; it is
    // refused because no step starts from it.
    EXPECT_EQ(structureAge("1.04b"), StructureAge::Older);
    try {
        upgrade();
        ADD_FAILURE() << "upgraded an unknown version";
    } catch (const UnknownVersion& refusal) {
        EXPECT_STREQ(refusal.what(), "Cannot Update - Database Version 1.04b is not known to this system");
    }
    // The refusal comes before the opening message, and the checks below show that it also leaves
    // the tables unchanged and no lock file.
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(storedVersion(engine, folder), "1.04b");
    EXPECT_EQ(contents(open("POPIN")), before);
    EXPECT_FALSE(open("POPNM").structure().find("HIDEONMTX"));
    EXPECT_FALSE(home.files.fileExists(folder + "LOCKED.DCT"));
}

TEST_F(UpgradeTest, AProjectOpenElsewhereIsNotUpgraded) {
    makeDatabaseAt(engine, folder, 105);
    // A second engine stands for another user, though it runs in the same process.
    table::Engine other(home.files);
    std::optional<Database> elsewhere(std::in_place, other, folder);
    try {
        upgrade();
        ADD_FAILURE() << "upgraded a project in use";
    } catch (const ProjectInUse& refusal) {
        EXPECT_STREQ(refusal.what(), "Cannot Update - the Project is in use by another User");
    }
    EXPECT_EQ(storedVersion(engine, folder), "1.05");
    EXPECT_FALSE(home.files.fileExists(folder + "LOCKED.DCT"));
    // Once the other user has closed the project, the same upgrade goes through, so the refusal
    // left nothing behind that blocks it.
    elsewhere.reset();
    upgrade();
    expectCurrentAndSound();
}

TEST(StructureAge, TheStoredVersionIsComparedWithTheProgramsByItsFirstTenCharactersThenByValue) {
    // Trailing blanks do not matter. "1.1" has the same value as "1.10" but a different text, and
    // counts as older, as do an empty version and one that is not a number.
    const std::pair<std::string_view, StructureAge> cases[] = {
        {"1.10", StructureAge::Current}, {"1.10      ", StructureAge::Current}, {"1.11", StructureAge::Newer},
        {"2.00", StructureAge::Newer},   {"1.09", StructureAge::Older},         {"", StructureAge::Older},
        {"new", StructureAge::Older},    {"1.1", StructureAge::Older},
    };
    for (const auto& [stored, age] : cases)
        EXPECT_EQ(structureAge(stored), age) << stored;
}

} // namespace
} // namespace korlith::test
