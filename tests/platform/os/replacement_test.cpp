/*
 * Breaks the rewriting of a file at one change after another and checks that what remains is the
 * whole old text or the whole new one. The writers table holds the ways of rewriting, prepare sets
 * up the files they need, and the fault object of the scratch home refuses a change or kills the
 * process. Tests raise the count of changes let through until a run finishes untouched, so they
 * need no knowledge of how many changes a writer makes. Further tests cover abandoned drafts,
 * sweeps by another file system on the same home, and copies.
 */
#include "platform/os/clock.h"
#include "support/child_process.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

#include <csignal>

namespace korlith::os {
namespace {

using Fault = test::FaultyCalls::Fault;
using testing::ElementsAre;

const std::string oldText = "the old settings\r\n";

/// Long enough to take several writes.
std::string newText() {
    std::string text;
    // Stops at the first line that reaches 200000 characters, so the text ends with a whole line.
    for (int line = 0; text.size() < 200000; ++line)
        text += "line " + std::to_string(line) + "\r\n";
    return text;
}

/// The ways of rewriting C:\Korlith.INI whole.
const struct Writer {
    const char* name;
    void (*write)(const FileSystem& files);
} writers[] = {
    {"write", [](const FileSystem& files) { files.write("C:\\Korlith.INI", newText()); }},
    {"appends",
     [](const FileSystem& files) {
         // The name is in lower case on purpose: the file keeps its spelling Korlith.INI, which
         // the sweep test checks by running this writer.
         Replacement replacement(files, "C:\\korlith.ini");
         const std::string text = newText();
         // A text just over 200000 long goes in as seven pieces; substr cuts the last one short at
         // the end of the text.
         for (size_t at = 0; at < text.size(); at += 30000)
             replacement.append(std::string_view(text).substr(at, 30000));
         replacement.setLastWritten(946684800);
         replacement.commit();
     }},
    {"copy", [](const FileSystem& files) { files.copy("C:\\NEW.INI", "C:\\Korlith.INI"); }},
};

/// A home with the old file, and a new one to copy over it.
void prepare(const FileSystem& files) {
    files.write("C:\\Korlith.INI", oldText);
    files.write("C:\\NEW.INI", newText());
}

// Names keep the order in which list gives them, and the checks with ElementsAre depend on that
// order.
std::vector<std::string> namesIn(const FileSystem& files) {
    std::vector<std::string> names;
    for (const FileInfo& entry : files.list("C:\\"))
        names.push_back(entry.name);
    return names;
}

TEST(Replacement, leavesTheOldFileOrTheNewWhicheverChangeFails) {
    for (const Writer& writer : writers) {
        for (const Fault fault : {Fault::Once, Fault::FromThenOn}) {
            bool struck = true;
            // Count is the number of changes let through first: 0 refuses the first, 1 the second.
            // The loop ends with the first run that the fault does not strike, which is the run
            // where the writer needed no more than count changes.
            for (int count = 0; struck; ++count) {
                test::ScratchHome home;
                prepare(home.files);
                // Armed only after prepare, so that setting up the files neither fails nor uses up
                // the count.
                home.faults.failAfter(count, fault);
                const bool done = attempt([&] { writer.write(home.files); });
                struck = home.faults.struck();
                home.faults.heal();
                const std::string trace =
                    std::string(writer.name) + " failing after " + std::to_string(count);
                // The failure to date the file is the one that does no harm.
                EXPECT_TRUE(done || struck) << trace;
                EXPECT_EQ(home.files.read("C:\\Korlith.INI"), done ? newText() : oldText) << trace;
                // With FromThenOn the removal of the draft is refused as well, so a name starting
                // with ~ may remain. Only after a single fault can the folder be expected to be
                // clear of drafts.
                if (fault == Fault::Once) {
                    EXPECT_THAT(namesIn(home.files),
                                testing::Not(testing::Contains(testing::StartsWith("~"))))
                        << trace;
                }
            }
        }
    }
}

TEST(Replacement, leavesTheOldFileOrTheNewWhenTheProgramDies) {
    bool struck = true;
    for (int count = 0; struck; ++count) {
        test::ScratchHome home;
        prepare(home.files);
        test::ChildProcess child([&] {
            home.faults.failAfter(count, Fault::Death);
            // One count runs through the three writers in turn, so a higher count lets the first
            // finish and strikes in a later one. By then the file already holds the new text, and
            // must keep it.
            for (const Writer& writer : writers)
                writer.write(home.files);
        });
        const int status = child.wait();
        struck = status != 0;
        EXPECT_THAT(status, testing::AnyOf(0, 128 + SIGKILL));
        const std::string left = home.files.read("C:\\Korlith.INI");
        // The old text is accepted only from a child that was killed; one that ended with 0 must
        // have left the new text.
        EXPECT_TRUE(left == newText() || (struck && left == oldText)) << count;
    }
}

TEST(Replacement, thatIsAbandonedLeavesNothingBehind) {
    test::ScratchHome home;
    prepare(home.files);
    {
        // Leaves its block without a commit, so the destructor has to remove the draft.
        Replacement replacement(home.files, "C:\\KORLITH.INI");
        replacement.append(newText());
    }
    EXPECT_THAT(namesIn(home.files), ElementsAre("Korlith.INI", "NEW.INI"));
    EXPECT_EQ(home.files.read("C:\\Korlith.INI"), oldText);
}

TEST(Replacement, isHeldUntilItBearsTheNameSoThatASweepLeavesIt) {
    test::ScratchHome home;
    prepare(home.files);
    // Another workstation sweeps the folder just as the draft is about to be renamed.
    const FileSystem other(home.files.hostHome());
    // The hook acts when the file is opened under its final name, while the draft is complete but
    // not yet renamed. The draft must still be held then, or the sweep would delete it and the new
    // text with it.
    home.faults.beforeOpen = [&](const std::string& path) {
        if (path.ends_with("/Korlith.INI"))
            other.eraseDrafts("C:\\");
    };
    writers[1].write(home.files);
    home.faults.beforeOpen = {};
    EXPECT_EQ(home.files.read("C:\\Korlith.INI"), newText());
    EXPECT_THAT(namesIn(home.files), ElementsAre("Korlith.INI", "NEW.INI"));
}

TEST(Replacement, aCopyKeepsTheDateAndRunsWhereTheSourceRuns) {
    test::ScratchHome home;
    const FileSystem& files = home.files;
    files.makeFolder("C:\\Program");
    {
        Replacement program(files, "C:\\Program\\KorlithUpdater.EXE");
        program.append("#!/bin/sh\n");
        program.makeExecutable();
        // A date in the past shows whether the copy takes over the source's date or gets the time
        // of copying.
        program.setLastWritten(946728000);
        program.commit();
    }
    files.makeFolder("C:\\Updates");
    files.copy("C:\\Program\\KorlithUpdater.EXE", "C:\\Updates\\KorlithUpdater.EXE");
    const std::optional<FileInfo> copied = files.info("C:\\Updates\\KorlithUpdater.EXE");
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->isExecutable);
    // The expected date passes through localTime too, so the check holds in whatever time zone it
    // runs.
    EXPECT_EQ(copied->date, localTime(946728000).date);
    EXPECT_EQ(copied->time, localTime(946728000).time);
    EXPECT_EQ(files.read("C:\\Updates\\KorlithUpdater.EXE"), "#!/bin/sh\n");
}

TEST(Replacement, aCopyToANewNameIsWholeOrGoneWhicheverChangeFailsAndNeverTakesAName) {
    bool struck = true;
    for (int count = 0; struck; ++count) {
        test::ScratchHome home;
        prepare(home.files);
        home.faults.failAfter(count, Fault::Once);
        const bool done = attempt([&] { home.files.copyToNew("C:\\NEW.INI", "C:\\COPY.INI"); });
        struck = home.faults.struck();
        home.faults.heal();
        // The failure to date the file is the one that does no harm.
        EXPECT_TRUE(done || struck) << count;
        // Unlike a rewrite, a failed copy has no old text to fall back on, so the new name must be
        // missing altogether, with no draft beside it.
        if (done)
            EXPECT_EQ(home.files.read("C:\\COPY.INI"), newText()) << count;
        else
            EXPECT_THAT(namesIn(home.files), ElementsAre("Korlith.INI", "NEW.INI")) << count;
    }
    test::ScratchHome home;
    prepare(home.files);
    // The target exists in another spelling. That counts as taken, so the call throws and the old
    // text stays.
    EXPECT_THROW(home.files.copyToNew("C:\\NEW.INI", "C:\\korlith.ini"), Error);
    EXPECT_EQ(home.files.read("C:\\Korlith.INI"), oldText);
    home.files.copyToNew("C:\\NEW.INI", "C:\\COPY.INI");
    EXPECT_EQ(home.files.info("C:\\COPY.INI")->lastWritten, home.files.info("C:\\NEW.INI")->lastWritten);
}

} // namespace
} // namespace korlith::os
