/*
 * Checks makeTables, which creates a project's database where there is none and packs the one that
 * is there. A new database is made at version 1.02 and takes companies and codes from saved
 * defaults; a lost table is made again at the version the project has stored, and upgradeStructure
 * does the rest. MakeTablesTest records the messages, statuses and questions that come back
 * through the events, and PackTest adds a current project with something to pack. The later tests
 * interrupt or refuse the run and check that no row is lost.
 */
#include "database/make_tables.h"
#include "database/upgrade.h"
#include "platform/base/text.h"
#include "platform/os/path.h"
#include "project.h"
#include "support/child_process.h"

namespace korlith::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Passed to makeTables as the program's folder, which is one of the places where it looks for
// defaults.
constexpr char programFolder[] = "C:\\Korlith\\";

class MakeTablesTest : public ProjectTest {
protected:
    // The base fixture makes no project here, so makeTables finds an empty folder unless a test
    // fills it first.
    MakeTablesTest() : ProjectTest(false) {
        events.message = [this](std::string_view text) { messages.emplace_back(text); };
        // Statuses are collected per table, so a test sees the sequence within one table but not
        // the sequence between tables.
        events.status = [this](std::string_view table, std::string_view text) {
            statuses[std::string(table)].emplace_back(text);
        };
        // The answer decides whether the companies are imported, and the count shows whether the
        // question was asked at all.
        events.importDefaultNames = [this] {
            ++questions;
            return importNames;
        };
    }

    /// Defaults for new projects, as "Save Settings as Defaults" leaves them in `where`.
    void saveDefaults(std::string_view where, bool withVersionRow = true) {
        home.files.makeFolder(where);
        // The defaults have the current structure, so they carry fields such as AKA that a
        // database at the creation version lacks. The import has to leave those out.
        const table::Table companies = engine.create(tablePath(where, "POPNM"), POPNM::structure());
        for (const auto& [nameRef, aka] :
             {std::pair{ownOrganisation, "OWN"}, {"ARCH    ", "A1"}, {"ENG     ", ""}}) {
            table::Row company = companies.blankRow();
            company.set(POPNM::NAMEREF, nameRef)
                .set(POPNM::NAME, trimRight(nameRef) + " Ltd")
                .set(POPNM::AKA, aka);
            companies.append(company.set(POPNM::COMMENTS, "Kept%/N%apart").set(POPNM::FINISHED, true));
        }
        const table::Table codes = engine.create(tablePath(where, "POPPM"), POPPM::structure());
        std::vector<std::pair<std::string, std::string>> rows = {{"S", "FC"}, {"Z", "A1"}};
        if (withVersionRow)
            rows.insert(rows.begin() + 1, {"0", "-1"});
        for (const auto& [designator, code] : rows) {
            table::Row row = codes.blankRow();
            // Every code gets the description 1.08, the version row included. If that row were
            // taken over from the defaults, the new database would claim 1.08 instead of 1.02.
            row.set(POPPM::DESIGNATOR, designator).set(POPPM::CODE, code).set(POPPM::DESCRIP, "1.08");
            codes.append(row.set(POPPM::NOTES, "Below the list"));
        }
    }

    // Gives one text per company in key order. AKA and COMMENTS are added only once the table has
    // an AKA field, so the same helper works before and after an upgrade: "ARCH" first, then
    // "ARCH||" with both fields empty.
    std::vector<std::string> companyRefs() const {
        std::vector<std::string> refs;
        const table::Table companies = engine.open(tablePath(folder, "POPNM"));
        const bool upgraded = companies.structure().has(POPNM::AKA);
        for (const table::Cursor& company : companies.rows(POPNM::POPNM)) {
            refs.push_back(company.trimmed(POPNM::NAMEREF));
            if (upgraded)
                refs.back() += "|" + company.trimmed(POPNM::AKA) + "|" + company[POPNM::COMMENTS];
        }
        return refs;
    }

    // Gives designator, code and description, so the version row reads "0-1 1.02".
    std::vector<std::string> codes() const {
        std::vector<std::string> found;
        for (const table::Cursor& row : engine.open(tablePath(folder, "POPPM")).rows(POPPM::POPPM))
            found.push_back(row[POPPM::DESIGNATOR] + row[POPPM::CODE] + " " + row.trimmed(POPPM::DESCRIP));
        return found;
    }

    // Opens all eight tables, so it can be called only when each of them exists. A project of
    // version 1.00 has no POPLO and must be upgraded first.
    void expectSoundIndexes() const {
        for (const std::string_view name :
             {"POPIN", "POPIS", "POPIV", "POPNM", "POPPJ", "POPPM", "POPTR", "POPLO"})
            EXPECT_THAT(engine.open(tablePath(folder, name)).verify(), IsEmpty()) << name;
    }

    MakeTablesEvents events;
    std::vector<std::string> messages;
    std::map<std::string, std::vector<std::string>> statuses;
    int questions = 0;
    bool importNames = true;
};

TEST_F(MakeTablesTest, ANewDatabaseIsMadeAtTheCreationVersionAndSeededFromTheDefaults) {
    // The defaults must be there before makeTables runs, because they are imported while the
    // tables are made.
    saveDefaults(programFolder);
    makeTables(engine, folder, programFolder, events);

    EXPECT_THAT(messages, ElementsAre("Creating Database", "Creating Tables"));
    EXPECT_EQ(questions, 1);
    // The own organisation is never taken, and the fields that came after the creation version are not.
    EXPECT_THAT(companyRefs(), ElementsAre("ARCH", "ENG"));
    EXPECT_THAT(codes(), ElementsAre("0-1 1.02", "SFC 1.08", "ZA1 1.08"));
    // Creation reports every order of a table in turn. The record count is set right in eight
    // places.
    EXPECT_THAT(statuses["POPIS"],
                ElementsAre("Creating...", "Indexing POPIS...", "Indexing POPIS1 / 5...",
                            "Indexing POPIS2 / 5...", "Indexing POPIS3 / 5...", "Indexing POPIS4 / 5...",
                            "Indexing POPIS5 / 5...", "Done:       0 Records"));
    EXPECT_EQ(statuses["POPNM"].back(), "Done:       2 Records");
    EXPECT_FALSE(engine.open(tablePath(folder, "POPPJ")).structure().find("BATCH"));
    // BATCH belongs to the current POPTR layout but came after the creation version.
    EXPECT_FALSE(engine.open(tablePath(folder, "POPTR")).structure().find("BATCH"));
    EXPECT_FALSE(home.files.fileExists(folder + "LOCKED.DCT"));
    expectSoundIndexes();

    // The upgrade then adds the later fields empty.
    upgradeStructure(engine, folder);
    // AKA was "A1" for ARCH in the defaults, but the import had no field for it, so the upgrade
    // adds it empty.
    EXPECT_THAT(companyRefs(), ElementsAre("ARCH||", "ENG||"));
    EXPECT_THAT(codes(), Contains("0-1 1.10"));
    expectSoundIndexes();
}

TEST_F(MakeTablesTest, DefaultsAreLookedForInThreePlacesAndTheNamesOnlyWhenWanted) {
    importNames = false;
    // Nothing is saved in the program's folder this time, so the defaults can only be found in
    // this other place.
    saveDefaults("C:\\APPS\\KORLITH\\", false);
    makeTables(engine, folder, programFolder, events);
    // Declining the names doesn't stop the codes from being imported, as the check of codes below
    // shows.
    EXPECT_EQ(questions, 1);
    EXPECT_THAT(companyRefs(), IsEmpty());
    // Defaults without a version row still leave the new database its own.
    EXPECT_THAT(codes(), ElementsAre("0-1 1.02", "SFC 1.08", "ZA1 1.08"));
}

TEST_F(MakeTablesTest, WithoutDefaultsNothingIsAskedAndOnlyTheVersionRowIsMade) {
    makeTables(engine, folder, programFolder, events);
    EXPECT_EQ(questions, 0);
    EXPECT_THAT(companyRefs(), IsEmpty());
    EXPECT_THAT(codes(), ElementsAre("0-1 1.02"));
}

/// A current project with rows, some deleted.
class PackTest : public MakeTablesTest {
protected:
    PackTest() {
        // Made at the current version directly, so that makeTables has nothing to create and only
        // packs.
        createCurrentDatabase(engine, folder);
        db.emplace(engine, folder);
        addCompany("ARCH", "Architects");
        // One of the 1234 documents is removed below, which leaves the 1233 that packing must
        // report.
        for (int number = 1; number <= 1234; ++number)
            addDocument({"ARCH", "D-" + std::to_string(number)}, "Plan");
        // All three revisions have the same date, so the highest receipt number decides and C,
        // with reason IN, is the latest. Comparing with a std::string compares the text and not
        // the pointers.
        for (const char* revNo : {"A", "B", "C"})
            receive({"ARCH", "D-1"}, revNo, Date(2026, 1, 5), revNo == std::string("C") ? "IN" : "FC");
        // Removing a row only marks it as deleted. It stays in the file until the table is packed.
        db->popin().find(POPIN::POPIN1, DocumentKey("ARCH", "D-7").key()).remove();
        // A long memo followed by a short one leaves unused space in the memo file, which packing
        // should recover.
        db->popnm().find(POPNM::POPNM, "ARCH").set(POPNM::COMMENTS, std::string(5000, 'x'));
        db->popnm().find(POPNM::POPNM, "ARCH").set(POPNM::COMMENTS, "short");
        // Closed here because packing needs the project to itself.
        db.reset();
    }
};

TEST_F(PackTest, PackingDropsDeletedRowsAndRebuildsEveryOrderWithTheCurrentKeys) {
    const size_t memoBytes = home.files.read(os::asFolder(folder) + "POPNM.FPT").size();
    makeTables(engine, folder, programFolder, events);

    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(questions, 0);
    // Packing names only the first order of a table, although all of them are rebuilt.
    EXPECT_THAT(statuses["POPIN"], ElementsAre("Writing To Disc...", "Packing...", "Indexing POPIN1...",
                                               "Done:    1233 Records"));
    EXPECT_THAT(statuses["POPNM"], ElementsAre("Packing...", "Indexing POPNM...", "Done:       1 Records"));
    EXPECT_EQ(engine.open(tablePath(folder, "POPIN")).rowCount(), 1233);
    EXPECT_LT(home.files.read(os::asFolder(folder) + "POPNM.FPT").size(), memoBytes);
    EXPECT_EQ(engine.open(tablePath(folder, "POPNM")).find(POPNM::POPNM, "ARCH")[POPNM::COMMENTS], "short");
    // D-1 was the first document added, so it is row 1, and IN is the reason of its revision C.
    EXPECT_THAT(dumpByPeer("POPIN", "POPIN3"), Contains("INARCH    D-1 1"));
    EXPECT_EQ(storedVersion(engine, folder), "1.10");
    expectSoundIndexes();
}

TEST_F(PackTest, PackingSaysWhichTablesHadIndexesThatDisagreedWithTheirRows) {
    // The first run finds the indexes in order, so what the second run reports can only come from
    // the change made in between.
    EXPECT_THAT(makeTables(engine, folder, programFolder, events), IsEmpty());
    // Another program changes a company's reference in place, without its index.
    const std::string popnm = os::asFolder(folder) + "POPNM.DBF";
    std::string bytes = home.files.read(popnm);
    const size_t at = bytes.find("ARCH    ");
    ASSERT_NE(at, std::string::npos);
    // The new text is as long as the old, so no other byte of the table moves. The row now says
    // ARCX while the index still says ARCH.
    home.files.write(popnm, bytes.replace(at, 4, "ARCX"));

    // The returned names tell which indexes disagreed before they were rebuilt. After the run the
    // new reference can be found.
    EXPECT_THAT(makeTables(engine, folder, programFolder, events), ElementsAre("POPNM"));
    EXPECT_TRUE(engine.open(tablePath(folder, "POPNM")).find(POPNM::POPNM, "ARCX"));
    expectSoundIndexes();
}

TEST_F(PackTest, ALostTableIsMadeAgainInTheLayoutOfTheStoredVersion) {
    // A project that was left at 1.05 by an earlier program, and has lost its container too.
    home.files.eraseFolder(folder);
    // The version is given as a whole number of hundredths, so 105 is stored as "1.05".
    makeDatabaseAt(engine, folder, 105);
    engine.erase(tablePath(folder, "POPNM"));
    engine.erase(tablePath(folder, "POPTR"));
    home.files.erase(containerPath(folder));
    makeTables(engine, folder, programFolder, events);

    EXPECT_THAT(messages, ElementsAre("Creating Database", "Creating Tables"));
    EXPECT_THAT(table::Container::open(engine, containerPath(folder)).tableNames(),
                testing::UnorderedElementsAre("POPIN", "POPIS", "POPIV", "POPNM", "POPPJ", "POPPM", "POPTR",
                                              "POPLO"));
    // POPPM survived with the version row, and POPNM is made to match it: INCLDIST is already
    // there at 1.05, HIDEONMTX is not. In the current layout the new table would be ahead of the
    // version that the upgrade starts from.
    const table::Structure companies = engine.open(tablePath(folder, "POPNM")).structure();
    EXPECT_TRUE(companies.find("INCLDIST"));
    EXPECT_FALSE(companies.find("HIDEONMTX"));
    EXPECT_TRUE(engine.open(tablePath(folder, "POPTR")).hasOrder(POPTR::POPTR4));
    EXPECT_FALSE(engine.open(tablePath(folder, "POPTR")).structure().find("BATCH"));
    EXPECT_EQ(storedVersion(engine, folder), "1.05");
    EXPECT_THAT(statuses["POPNM"].front(), "Creating...");

    upgradeStructure(engine, folder);
    // The table made again ends with exactly the current structure, so it went through the upgrade
    // like the tables that were never lost.
    EXPECT_EQ(engine.open(tablePath(folder, "POPNM")).structure(), POPNM::structure());
    expectSoundIndexes();
}

TEST_F(MakeTablesTest, PackingAFirstVersionProjectLeavesItsLaterTableToTheUpgrade) {
    makeDatabaseAt(engine, folder, 100);
    engine.erase(tablePath(folder, "POPPJ"));
    makeTables(engine, folder, programFolder, events);
    EXPECT_FALSE(home.files.fileExists(tablePath(folder, "POPLO")));
    // POPLO has no status at all, so packing passed over it and didn't merely fail to keep it.
    EXPECT_THAT(statuses, testing::Not(testing::Contains(testing::Key("POPLO"))));
    // PROJECTNO was 8 wide in the first version and is 10 in the current layout, so the width
    // shows which layout was used.
    EXPECT_EQ(engine.open(tablePath(folder, "POPPJ")).structure().find("PROJECTNO")->width(), 8);
    upgradeStructure(engine, folder);
    EXPECT_TRUE(engine.open(tablePath(folder, "POPLO")).hasOrder(POPLO::POPLO2));
    expectSoundIndexes();
}

TEST_F(PackTest, ADiskThatFillsUpWhilePackingLosesNoRowAndTheNextRunCompletes) {
    // Gives the rows not marked as deleted. An interrupted run may or may not have dropped the
    // deleted ones already, so only the live rows can be compared.
    const auto liveRows = [&](std::string_view name) {
        std::vector<std::string> live = contents(engine.open(tablePath(folder, name)));
        std::erase_if(live, [](const std::string& row) { return row.starts_with('*'); });
        return live;
    };
    const std::vector<std::string> revisions = liveRows("POPIV"), companies = liveRows("POPNM");
    // Each number is how many changes succeed before the rest fail. The steps lie close together
    // at the start and further apart later, and each run starts from what the one before left
    // behind.
    for (const int changes : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89}) {
        SCOPED_TRACE(changes);
        home.faults.failAfter(changes, FaultyCalls::Fault::FromThenOn);
        try {
            // A run that needs no more changes than are allowed completes without an error, so the
            // absence of an exception isn't a failure here.
            makeTables(engine, folder, programFolder, events);
        } catch (const Error&) {
            EXPECT_TRUE(home.faults.struck());
        }
        // The fault lasts until it is healed, so this must come before clearing the lock, which
        // has to change the disk itself.
        home.faults.heal();
        // A full disk may keep the lock from being erased; the next opening of the project does it.
        EXPECT_TRUE(clearStaleLock(home.files, folder));
        EXPECT_EQ(liveRows("POPIV"), revisions);
        EXPECT_EQ(liveRows("POPNM"), companies);
    }
    makeTables(engine, folder, programFolder, events);
    EXPECT_EQ(liveRows("POPIV"), revisions);
    expectSoundIndexes();
}

TEST_F(PackTest, AProjectThatIsLockedOrInUseIsLeftAsItWas) {
    // Taken before either attempt, to show at the end that both refusals left the table alone.
    const std::vector<std::string> before = contents(engine.open(tablePath(folder, "POPIN")));
    const std::string lock = folder + "LOCKED.DCT";

    // The lock file's presence is enough. It needs no content.
    home.files.write(lock, "");
    try {
        makeTables(engine, folder, programFolder, events);
        ADD_FAILURE() << "packed a locked project";
    } catch (const CannotLock& refusal) {
        EXPECT_STREQ(refusal.what(), "Unable to Lock System");
        EXPECT_TRUE(refusal.lockExists());
    }
    // Without this the next attempt would be refused because of the lock, and the open table would
    // never be tested.
    home.files.erase(lock);

    // Another workstation has the project open.
    const std::string opened = folder + "opened";
    ChildProcess other([&] {
        table::Engine its(home.files);
        const Database project(its, folder);
        // The table is opened before the signal file is written, so the parent doesn't try to pack
        // too early.
        project.popnm();
        home.files.write(opened, "");
        sleep(60);
    });
    ASSERT_TRUE(awaitFile(home.files, opened));
    try {
        makeTables(engine, folder, programFolder, events);
        ADD_FAILURE() << "packed a project in use";
    } catch (const ProjectInUse& refusal) {
        EXPECT_STREQ(refusal.what(), "Cannot Pack - the Project is in use by another User");
    }
    // The refused run took its own lock away again, otherwise the project would stay locked.
    EXPECT_FALSE(home.files.fileExists(lock));
    other.kill();
    other.wait();
    EXPECT_EQ(contents(engine.open(tablePath(folder, "POPIN"))), before);
    // No status was reported, so both attempts were refused before work on any table began.
    EXPECT_THAT(statuses, IsEmpty());
}

} // namespace
} // namespace korlith::test
