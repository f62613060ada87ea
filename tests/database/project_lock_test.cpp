#include "database/project_lock.h"
#include "database/sole_use.h"
#include "project.h"
#include "support/child_process.h"

#include <filesystem>
#include <unistd.h>

namespace korlith::test {
namespace {

TEST_F(ProjectTest, TheProjectLockKeepsASecondProcessOutUntilItsHolderHasGone) {
    const std::string taken = folder + "taken";
    ChildProcess holder([&] {
        const ProjectLock lock(home.files, folder);
        home.files.write(taken, "");
        sleep(60);
    });
    ASSERT_TRUE(awaitFile(home.files, taken));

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
        EXPECT_TRUE(home.files.fileExists(folder + "locked.dct"));
    }
    EXPECT_FALSE(home.files.fileExists(folder + "LOCKED.DCT"));
}

TEST_F(ProjectTest, ALockThatCannotBeMadeIsReportedAsSuch) {
    home.faults.failAfter(0, FaultyCalls::Fault::Once, "Locked.DCT");
    try {
        const ProjectLock lock(home.files, folder);
        ADD_FAILURE() << "locked without a lock file";
    } catch (const CannotLock& refusal) {
        EXPECT_STREQ(refusal.what(), "Unable to Lock System");
        EXPECT_FALSE(refusal.lockExists());
    }
}

/// A lock file that nobody holds, left by a run that ended early and spelt in other letters, keeps the
/// project locked: it is never taken over, nor emptied.
TEST_F(ProjectTest, ALockLeftBehindInAnySpellingIsNeitherTakenOverNorEmptied) {
    home.files.write(folder + "locked.dct", "left");
    try {
        const ProjectLock lock(home.files, folder);
        ADD_FAILURE() << "took over a lock left behind";
    } catch (const CannotLock& refusal) {
        EXPECT_TRUE(refusal.lockExists());
    }
    EXPECT_EQ(home.files.read(folder + "locked.dct"), "left");
    EXPECT_EQ(home.files.list(folder, "LOCKED.DCT").size(), 1u);
}

} // namespace
} // namespace korlith::test

namespace korlith::test {
namespace {

/// Tables kept open after the program closed them let go of their files once the folder has been held for
/// sole use, so that nothing here stands in the way of its being replaced or moved.
TEST_F(ProjectTest, NoFileOfTheFolderStaysOpenAfterItWasHeldForSoleUse) {
    std::string hostFolder = home.files.hostPath(folder);
    while (hostFolder.ends_with('/'))
        hostFolder.pop_back();
    const auto openInFolder = [&] {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code failure;
            const std::string target = std::filesystem::read_symlink(entry.path(), failure).string();
            count += !failure && target.starts_with(hostFolder + "/");
        }
        return count;
    };
    addCompany("ACME", "Acme Ltd");
    db.reset();
    EXPECT_GT(openInFolder(), 0u) << "the tables closed are kept";
    {
        const SoleUse project(engine, folder, "in use");
        EXPECT_GT(openInFolder(), 0u);
    }
    EXPECT_EQ(openInFolder(), 0u);

    // So too after a hold for copying or replacing the files, with a table opened for the run.
    db.emplace(engine, folder);
    addCompany("BETA", "Beta Ltd");
    db.reset();
    EXPECT_GT(openInFolder(), 0u);
    { const HeldProject project(engine, folder, "in use", {"NAME"}); }
    EXPECT_EQ(openInFolder(), 0u);
}

} // namespace
} // namespace korlith::test
