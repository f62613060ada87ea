/*
 * Checks that HeldProject takes the container and the project's tables for itself, and that it
 * fails as a whole if one of them is open elsewhere. A second engine plays the other workstation.
 * Both tests go through the same list of files, so a file left out of the hold is named in the
 * failure.
 */
#include "database/sole_use.h"
#include "project.h"

namespace korlith::test {
namespace {

std::vector<std::string> projectFiles(const std::string& folder) {
    std::vector<std::string> paths{containerPath(folder)};
    for (const TableLayout& layout : projectTables())
        paths.push_back(tablePath(folder, layout.name));
    return paths;
}

TEST_F(ProjectTest, AHeldProjectKeepsAnotherWorkstationOutOfEveryTableYetLetsItsFilesBeRead) {
    db.reset();
    table::Engine other(home.files);
    {
        const HeldProject held(engine, folder, "in use", {"POPPM"});
        EXPECT_NO_THROW(held.table("POPPM").rowCount());
        for (const std::string& path : projectFiles(folder)) {
            EXPECT_THROW(other.open(path), os::InUse) << path;
            EXPECT_THROW(other.open(path, table::Sharing::Exclusive), os::InUse) << path;
            // The archiver reads them meanwhile.
            EXPECT_FALSE(home.files.read(path).empty()) << path;
        }
        // A second holder is refused with CannotLock, whereas a table that is merely open gives
        // ProjectInUse, as the next test shows.
        EXPECT_THROW(HeldProject(other, folder, "in use"), CannotLock);
    }
    // The hold ended with its scope, and an exclusive open succeeds only if nothing is still held.
    for (const std::string& path : projectFiles(folder))
        EXPECT_NO_THROW(other.open(path, table::Sharing::Exclusive)) << path;
}

TEST_F(ProjectTest, ATableOpenElsewhereKeepsTheProjectFromBeingHeld) {
    db.reset();
    for (const std::string& path : projectFiles(folder)) {
        {
            table::Engine other(home.files);
            // An ordinary open, without asking for exclusive use, is enough to block the hold.
            const table::Table open = other.open(path);
            try {
                const HeldProject held(engine, folder, "in use by another");
                ADD_FAILURE() << "held a project whose " << path << " is open elsewhere";
            } catch (const ProjectInUse& refusal) {
                EXPECT_STREQ(refusal.what(), "in use by another");
            }
        }
        // Refused, it left neither its lock nor any table held.
        EXPECT_FALSE(home.files.fileExists(folder + "LOCKED.DCT"));
        EXPECT_NO_THROW(HeldProject(engine, folder, "in use")) << path;
    }
}

} // namespace
} // namespace korlith::test
