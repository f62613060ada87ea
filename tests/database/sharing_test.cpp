/*
 * Tests what separate processes may do to one project at the same time. Two children receive
 * revisions side by side and must draw different receipt numbers, and a child that holds the
 * project lock must keep this process out until it has ended. The last test makes the creation of
 * the lock file fail and checks that this is told apart from a lock held by somebody else.
 */
#include "database/document_lookups.h"
#include "database/project_lock.h"
#include "database/revisions.h"
#include "database/running_numbers.h"
#include "project.h"
#include "support/child_process.h"

#include <set>
#include <unistd.h>

namespace korlith::test {
namespace {

using testing::IsEmpty;

TEST_F(ProjectTest, TwoProcessesReceivingAtOnceNeverShareAReceiptNumber) {
    constexpr int perProcess = 150;
    // The parent closes its database first; each child then opens the project with its own engine.
    db.reset();
    const auto receiveMany = [&](const std::string& madeBy) {
        table::Engine its(home.files);
        const Database project(its, folder);
        for (int number = 0; number < perProcess; ++number) {
            table::Row revision = project.popiv().blankRow();
            // The documents repeat, D-0 to D-6, but the revision number differs on each pass, so
            // no revision key occurs twice.
            RevisionKey({madeBy, "D-" + std::to_string(number % 7)}, std::to_string(number))
                .writeTo(revision);
            addRevision(project, revision.set(POPIV::DATERECD, Date(2026, 1, 1 + number % 28)));
        }
    };
    std::vector<ChildProcess> others;
    for (const char* madeBy : {"ARCH", "ENG"})
        others.emplace_back([&, madeBy] { receiveMany(madeBy); });
    for (ChildProcess& other : others)
        EXPECT_EQ(other.wait(), 0);

    db.emplace(engine, folder);
    std::set<std::string> numbers;
    for (const table::Cursor& revision : db->popiv().rows())
        numbers.insert(revision[POPIV::DRGNO]);
    EXPECT_EQ(numbers.size(), 2 * perProcess);
    // There are 300 different numbers and the highest is 300, so none was skipped either. Right
    // alignment makes the order of the texts the order of the numbers.
    EXPECT_EQ(*numbers.rbegin(), "     300");
    EXPECT_EQ(getNewDocNo(*db), "     301");
    EXPECT_THAT(db->popiv().verify(), IsEmpty());
}

TEST_F(ProjectTest, TheProjectLockKeepsASecondProcessOutUntilItsHolderHasGone) {
    const std::string taken = folder + "taken";
    ChildProcess holder([&] {
        const ProjectLock lock(home.files, folder);
        // Written only once the lock is held, so the parent cannot run ahead of it. The sleep then
        // keeps the lock until the child is killed.
        home.files.write(taken, "");
        sleep(60);
    });
    waitForFile(home.files, taken);

    EXPECT_FALSE(clearStaleLock(home.files, folder));
    try {
        const ProjectLock lock(home.files, folder);
        ADD_FAILURE() << "took a lock that another process holds";
    } catch (const CannotLock& refusal) {
        EXPECT_TRUE(refusal.lockExists());
    }
    // Its holder ended without erasing it: the next opening of the project clears it.
    holder.kill();
    holder.wait();
    EXPECT_TRUE(home.files.fileExists(folder + "LOCKED.DCT"));
    EXPECT_TRUE(clearStaleLock(home.files, folder));
    EXPECT_FALSE(home.files.fileExists(folder + "LOCKED.DCT"));
    {
        const ProjectLock lock(home.files, folder);
        // The other spelling finds the same file, since names here are matched without regard to
        // letter case.
        EXPECT_TRUE(home.files.fileExists(folder + "locked.dct"));
    }
    EXPECT_FALSE(home.files.fileExists(folder + "LOCKED.DCT"));
}

TEST_F(ProjectTest, ALockThatCannotBeMadeIsReportedAsSuch) {
    // The failure strikes the first call on the lock file, so no lock exists afterwards and
    // `lockExists` must be false.
    home.faults.failAfter(0, FaultyCalls::Fault::Once, "Locked.DCT");
    try {
        const ProjectLock lock(home.files, folder);
        ADD_FAILURE() << "locked without a lock file";
    } catch (const CannotLock& refusal) {
        EXPECT_STREQ(refusal.what(), "Unable to Lock System");
        EXPECT_FALSE(refusal.lockExists());
    }
}

} // namespace
} // namespace korlith::test
