/*
 * Checks that a held file withstands changes from other processes and from the one that holds it.
 * Holder starts a child that takes the hold, and returns only once the child has said so through a
 * pipe. The tests then try each operation that could take the file away or overwrite it, and end
 * the hold by killing the child or by leaving a scope.
 */
#include "support/child_process.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace korlith::os {
namespace {

/// Another process that holds a file open until it is ended.
class Holder {
public:
    Holder(const FileSystem& files, const std::string& path) : child_(start(files, path)) {
        // Waits for the child's single byte. If the child ends without writing, no write end is
        // left open, read returns 0 and the constructor throws instead of hanging.
        char ready = 0;
        if (::read(ready_, &ready, 1) != 1)
            throw std::runtime_error("The holder could not hold " + path);
    }
    ~Holder() { ::close(ready_); }

    void end() { child_.kill(); }

private:
    test::ChildProcess start(const FileSystem& files, const std::string& path) {
        int ends[2];
        if (::pipe(ends) != 0)
            throw std::runtime_error("Cannot make a pipe");
        // The byte is written only after the hold is taken. The child then sleeps with the file
        // still in scope, so the hold lasts until it is killed.
        test::ChildProcess child([&] {
            const File held = files.hold(path);
            if (::write(ends[1], "!", 1) == 1)
                ::pause();
        });
        ::close(ends[1]);
        ready_ = ends[0];
        return child;
    }

    // Must stay declared before child_: start sets it while child_ is being initialised, and in
    // the other order the -1 would then overwrite the pipe's end.
    int ready_ = -1;
    test::ChildProcess child_;
};

TEST(HeldFiles, cannotBeErasedMovedOrReplacedWhileAnotherProcessHoldsThem) {
    test::ScratchHome home;
    const FileSystem& files = home.files;
    files.makeFolder("C:\\Jobs\\1001");
    files.write("C:\\Jobs\\1001\\POPIV.DBF", "rows");
    Holder holder(files, "C:\\Jobs\\1001\\LOCKED.DCT");

    // Covers the file as source and as target, a name in other letter case, the folders above it
    // at two levels, and a second hold.
    const std::function<void()> refused[] = {
        [&] { files.erase("C:\\Jobs\\1001\\LOCKED.DCT"); },
        [&] { files.erase("c:\\jobs\\1001\\locked.dct"); },
        [&] { files.move("C:\\Jobs\\1001\\LOCKED.DCT", "C:\\Jobs\\1001\\FREED.DCT"); },
        [&] { files.move("C:\\Jobs\\1001\\POPIV.DBF", "C:\\Jobs\\1001\\LOCKED.DCT"); },
        [&] { files.write("C:\\Jobs\\1001\\LOCKED.DCT", "taken over"); },
        [&] { files.copy("C:\\Jobs\\1001\\POPIV.DBF", "C:\\Jobs\\1001\\LOCKED.DCT"); },
        [&] { files.move("C:\\Jobs\\1001", "C:\\Jobs\\1002"); },
        [&] { files.move("C:\\Jobs", "C:\\Old"); },
        [&] { files.eraseFolder("C:\\Jobs"); },
        [&] { files.hold("C:\\Jobs\\1001\\LOCKED.DCT"); },
    };
    for (size_t step = 0; step < std::size(refused); ++step)
        EXPECT_THROW(refused[step](), InUse) << "step " << step;
    // A refusal must also leave no trace: the source of the refused moves and copy is intact and
    // no target has appeared.
    EXPECT_TRUE(files.fileExists("C:\\Jobs\\1001\\LOCKED.DCT"));
    EXPECT_EQ(files.read("C:\\Jobs\\1001\\POPIV.DBF"), "rows");
    EXPECT_FALSE(files.fileExists("C:\\Jobs\\1001\\FREED.DCT"));
    EXPECT_FALSE(files.folderExists("C:\\Jobs\\1002"));

    // A file that is merely open is no hindrance, and a lock ends with the process that held it.
    const File reading = files.open("C:\\Jobs\\1001\\POPIV.DBF", Access::Read);
    files.move("C:\\Jobs\\1001\\POPIV.DBF", "C:\\Jobs\\1001\\POPIV.BAK");
    holder.end();
    const File mine = files.hold("C:\\Jobs\\1001\\LOCKED.DCT");
    // The hold binds its own process as well; moveHeld is how the holder renames the file.
    EXPECT_THROW(files.erase("C:\\Jobs\\1001\\LOCKED.DCT"), InUse);
    files.moveHeld("C:\\Jobs\\1001\\LOCKED.DCT", "C:\\Jobs\\1001\\FREED.DCT");
    // The lock goes with the file.
    EXPECT_THROW(files.eraseFolder("C:\\Jobs"), InUse);
}

TEST(HeldFiles, endWhenTheHolderIsDestroyedAndAreEmptiedWhenHeldAgain) {
    test::ScratchHome home;
    const FileSystem& files = home.files;
    files.write("C:\\Korlith.HDL", "left by a program that ended");
    {
        const File held = files.hold("C:\\KORLITH.HDL");
        // Holding an existing file empties it, here through a name in other letter case.
        EXPECT_EQ(held.size(), 0u);
        EXPECT_THROW(files.move("C:\\Korlith.HDL", "C:\\Moved.HDL"), InUse);
    }
    // The same move that was refused inside the block succeeds once the File is destroyed.
    files.move("C:\\Korlith.HDL", "C:\\Moved.HDL");
    files.erase("C:\\Moved.HDL");
    EXPECT_FALSE(files.fileExists("C:\\Moved.HDL"));
}

} // namespace
} // namespace korlith::os
