/*
 * Checks that opening or packing a project erases abandoned drafts of replaced files, but spares a
 * draft still being written and a foreign file with a similar name. A child process holds a
 * replacement half done until it is killed.
 */
#include "database/make_tables.h"
#include "project.h"
#include "support/child_process.h"

#include <thread>

namespace korlith::test {
namespace {

/// The drafts of files being replaced that lie in the project folder.
std::vector<std::string> drafts(const os::FileSystem& files, const std::string& folder) {
    std::vector<std::string> names;
    for (const os::FileInfo& found : files.list(folder, "~*.TMP"))
        names.push_back(found.name);
    return names;
}

TEST_F(ProjectTest, ADraftLeftByAProcessThatDiedIsErasedWhenTheProjectIsOpenedButNotOneBeingWritten) {
    const std::string written = folder + "WRITTEN.TXT";
    ChildProcess writer([&] {
        os::Replacement note(home.files, folder + "NOTE.TXT");
        note.append(std::string(1000, 'x'));
        // Written only after the draft has content, so once the parent sees this file, the draft
        // exists.
        home.files.write(written, "");
        std::this_thread::sleep_for(std::chrono::minutes(1));
    });
    ASSERT_TRUE(awaitFile(home.files, written));
    // Another program's file of the same pattern is not one of ours.
    home.files.write(folder + "~WRL0001.TMP", "kept");

    // Clearing happens on opening, so the database is closed and opened again.
    db.reset();
    db.emplace(engine, folder);
    // The child's draft and ~WRL0001.TMP.
    EXPECT_EQ(drafts(home.files, folder).size(), 2);

    // A killed process runs no destructors, so its draft stays behind.
    EXPECT_EQ(writer.kill(), 128 + SIGKILL);
    db.reset();
    db.emplace(engine, folder);
    EXPECT_THAT(drafts(home.files, folder), testing::ElementsAre("~WRL0001.TMP"));
    EXPECT_FALSE(home.files.fileExists(folder + "NOTE.TXT"));
}

TEST_F(ProjectTest, PackingErasesTheDraftsThatNobodyHolds) {
    home.files.write(folder + "~12345678.TMP", "left by a process that died");
    db.reset();
    makeTables(engine, folder, "C:\\KORLITH\\");
    EXPECT_THAT(drafts(home.files, folder), testing::IsEmpty());
}

} // namespace
} // namespace korlith::test
