#include "database/project_lock.h"
#include "project.h"
#include "support/child_process.h"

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

} // namespace
} // namespace korlith::test
