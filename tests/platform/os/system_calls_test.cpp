/*
 * Checks that changes to the file system go through calls that can be made to fail. A table of
 * operations is run one by one with the first change refused, and each must throw. A snapshot of
 * the host folder, taken once before the loop, is compared after each operation, so a change that
 * slipped past the refusal would show up.
 */
#include "support/scratch_home.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace korlith::os {
namespace {

/// Every entry below a host folder, with its contents, permissions and date.
std::map<std::string, std::string> snapshotOf(const std::string& hostFolder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(hostFolder)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::ostringstream state;
        state << status.st_mode << ' ' << status.st_size << ' ' << status.st_mtim.tv_sec << ' '
              << status.st_mtim.tv_nsec << ' ';
        // The contents come last because an empty file inserts nothing and sets the stream's fail
        // bit, after which further output would be lost. Calling str() still works.
        if (entry.is_regular_file())
            state << std::ifstream(entry.path()).rdbuf();
        // The key is the host path, so an added, removed or renamed entry alters the map even
        // where contents and dates agree.
        entries[entry.path()] = state.str();
    }
    return entries;
}

// Every change passes the seam: when it refuses the first one, nothing changes.
TEST(SystemCalls, seeEveryChangeSoThatAFailureAtTheFirstChangesNothing) {
    test::ScratchHome home;
    const FileSystem& files = home.files;
    files.makeFolder("C:\\Jobs\\1001");
    files.write("C:\\Jobs\\1001\\POPIV.DBF", "rows");
    files.write("C:\\Jobs\\1001\\POPIV.CDX", "keys");
    // Entries share one home and rely on the earlier ones having changed nothing: eraseFolder
    // removes C:\Jobs, yet later entries still open POPIV.DBF there. A new entry must likewise fit
    // the files set up above.
    const std::function<void()> changes[] = {
        [&] { files.makeFolder("C:\\Jobs\\1002\\IssueLists"); },
        [&] { files.write("C:\\Jobs\\1001\\POPIV.DBF", "other rows"); },
        [&] { files.write("C:\\Jobs\\1001\\NEW.TXT", ""); },
        [&] { files.copy("C:\\Jobs\\1001\\POPIV.DBF", "C:\\Jobs\\1001\\POPIV.CDX"); },
        [&] { files.move("C:\\Jobs\\1001\\POPIV.DBF", "C:\\Jobs\\1001\\POPIV.BAK"); },
        [&] { files.move("C:\\Jobs\\1001", "C:\\Jobs\\1003"); },
        [&] { files.erase("C:\\Jobs\\1001\\POPIV.CDX"); },
        [&] { files.eraseFolder("C:\\Jobs"); },
        [&] { files.hold("C:\\Jobs\\1001\\LOCKED.DCT"); },
        [&] { files.hold("C:\\Jobs\\1001\\POPIV.DBF"); },
        [&] { files.open("C:\\Jobs\\1001\\POPIV.DBF", Access::Create); },
        [&] { files.open("C:\\Jobs\\1001\\POPIV.DBF", Access::ReadWrite).write(4, "more"); },
        [&] { files.open("C:\\Jobs\\1001\\POPIV.DBF", Access::ReadWrite).truncate(0); },
        [&] { files.open("C:\\Jobs\\1001\\POPIV.DBF", Access::ReadWrite).makeExecutable(); },
        [&] {
            files.open("C:\\Jobs\\1001\\POPIV.DBF", Access::ReadWrite).setLastWritten({0, 0});
        },
    };
    const std::map<std::string, std::string> before = snapshotOf(files.hostHome());
    for (size_t change = 0; change < std::size(changes); ++change) {
        // Armed anew for each entry, with 0 changes let through and a single refusal.
        home.faults.failAfter(0, test::FaultyCalls::Fault::Once);
        EXPECT_THROW(changes[change](), Error) << "change " << change;
        home.faults.heal();
        EXPECT_EQ(snapshotOf(files.hostHome()), before) << "change " << change;
    }
}

} // namespace
} // namespace korlith::os
