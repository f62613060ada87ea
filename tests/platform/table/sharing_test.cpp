/*
 * These tests open one parts table from several processes at once and check who is let in, who has
 * to wait and what is left on disk. In the tests that need a fixed order, a child gives `opened`
 * once it holds the table in the wanted state, then waits on `release` while the parent makes its
 * checks. The parent then collects the child's exit code, which is 0 unless the test kills the
 * child. The tests with many writers use no signals: the processes run freely, and the table is
 * compared afterwards with what they wrote.
 */
#include "platform/table/parts_table.h"
#include "support/child_process.h"

#include <csignal>
#include <random>
#include <unistd.h>

// Tables shared between processes.

namespace korlith::table {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// A one-way pipe, by which one process tells another that it has come so far.
class Signal {
public:
    // The pipe has to exist before the child process starts, so that both processes hold the same
    // two ends.
    Signal() {
        if (pipe(ends_) != 0)
            throw std::runtime_error("Cannot make a pipe");
    }
    // A copy would carry the same descriptors, and its destructor would close them while the
    // original still uses them.
    Signal(const Signal&) = delete;
    ~Signal() {
        close(ends_[0]);
        close(ends_[1]);
    }

    // The byte stays in the pipe until it is read, so a signal given before the other side waits
    // is not lost.
    void give() const { EXPECT_EQ(write(ends_[1], "x", 1), 1); }
    /// False when every process that could give it has ended.
    bool await() const {
        // One read takes one byte, so each give() lets a single await() through.
        char byte;
        return read(ends_[0], &byte, 1) == 1;
    }

private:
    int ends_[2];
};

class SharingTest : public TableTest {
protected:
    void SetUp() override { createParts(engine); }

    /// A process that opens the parts as asked, says so, and keeps them until told to let go.
    test::ChildProcess holder(Sharing sharing, bool locks = false) {
        // The child builds its own Engine, so that the two sides meet at the files and not inside
        // one engine's memory.
        return test::ChildProcess([this, sharing, locks] {
            Engine own(home.files);
            const Table parts = own.open(partsPath, sharing);
            // The lock is declared outside the `if` so that it lasts until the child is released.
            // Being declared after `parts`, it is let go before the table closes.
            std::optional<WriteLock> lock;
            if (locks)
                lock.emplace(parts);
            // Given only after both the opening and the lock, so a parent past opened.await() can
            // count on them being held.
            opened.give();
            release.await();
        });
    }

    Signal opened, release;
};

TEST_F(SharingTest, ExclusiveUseKeepsOtherProcessesOutAndWaitsForThem) {
    {
        test::ChildProcess child = holder(Sharing::Shared);
        ASSERT_TRUE(opened.await());
        // One shared holder is enough to refuse an exclusive opening, while a second shared
        // opening succeeds. Packing is refused to a table opened that way.
        EXPECT_THROW(engine.open(partsPath, Sharing::Exclusive), os::InUse);
        const Table shared = engine.open(partsPath);
        EXPECT_THROW(shared.pack(), Error);
        release.give();
        EXPECT_EQ(child.wait(), 0);
    }
    // By now the child has exited and `shared` has gone out of scope, so nobody else has the table
    // open. Without the wait above, this opening could still meet the child's hold.
    const Table own = engine.open(partsPath, Sharing::Exclusive);
    own.pack();
    test::ChildProcess child([&] {
        Engine other(home.files);
        EXPECT_THROW(other.open(partsPath), os::InUse);
        EXPECT_THROW(other.open(partsPath, Sharing::Exclusive), os::InUse);
    });
    EXPECT_EQ(child.wait(), 0);
}

TEST_F(SharingTest, AWorkTableIsNobodyElsesAndReachesItsFilesWhenItCloses) {
    {
        const Table work = engine.open(partsPath, Sharing::Work);
        // Rows 0000, 0050 and so on up to 0450 get notes, ten of the 500.
        for (int number = 0; number < 500; ++number)
            addPart(work, padLeft(number, 4, '0'), number % 50 == 0 ? "notes" : "");
        test::ChildProcess child([&] {
            Engine other(home.files);
            EXPECT_THROW(other.open(partsPath), os::InUse);
        });
        EXPECT_EQ(child.wait(), 0);
    }
    // The block above has ended, and with it the work table, so another process can open the
    // files. The last code is 0499, which has no notes since 499 % 50 is 49; 0450 has them since
    // 450 % 50 is 0.
    test::ChildProcess child([&] {
        Engine other(home.files);
        const Table parts = other.open(partsPath);
        EXPECT_EQ(parts.rowCount(), 500);
        EXPECT_EQ(parts.findLast(BYCODE)[NOTES], "");
        EXPECT_EQ(parts.find(BYCODE, "0450")[NOTES], "notes");
        EXPECT_THAT(parts.verify(), IsEmpty());
    });
    EXPECT_EQ(child.wait(), 0);
}

TEST_F(SharingTest, ALockHeldTooLongEndsTheWaitInAnErrorThatNamesTheTable) {
    test::ChildProcess child = holder(Sharing::Shared, true);
    ASSERT_TRUE(opened.await());
    // Opening succeeds although the child holds the write lock; only the append has to wait for
    // it, and gives up.
    const Table parts = otherEngine.open(partsPath);
    EXPECT_THAT(failureOf([&] { addPart(parts, "A"); }),
                HasSubstr(home.files.fullPath(partsPath) + " is locked by another user"));
    // The rows stay readable meanwhile.
    EXPECT_EQ(parts.rowCount(), 0);
    EXPECT_FALSE(parts.cursor(BYCODE).first());
    release.give();
    EXPECT_EQ(child.wait(), 0);
    // The same Table can write once the lock is free, so the failed wait has left it usable, and
    // the count of 1 shows that the first attempt added nothing.
    addPart(parts, "A");
    EXPECT_EQ(parts.rowCount(), 1);
}

TEST_F(SharingTest, AReaderWaitsForAWriteInMidCourseOnlySoLong) {
    addPart(engine.open(partsPath), "A");
    // A writer that has marked its write as begun, and then stops.
    test::ChildProcess child([&] {
        os::File file = home.files.open(partsPath, os::Access::ReadWrite);
        // The lock comes before the mark, so that no other process finds the mark while the lock
        // is still free. The write copies header bytes 4 to 7 to offset 20 and adds three zero
        // bytes and a W, filling bytes 20 to 27.
        ASSERT_TRUE(file.tryLock(os::LockKind::Exclusive, 0x7FFFFFFE));
        const std::string header = home.files.read(partsPath).substr(0, 32);
        file.write(20, header.substr(4, 4) + std::string(3, '\0') + "W");
        opened.give();
        release.await();
    });
    ASSERT_TRUE(opened.await());
    // Opening and finding are both inside the call, so the test does not depend on which of them
    // runs into the lock.
    EXPECT_THAT(failureOf([&] { otherEngine.open(partsPath).find(BYCODE, "A"); }),
                HasSubstr(home.files.fullPath(partsPath) + " is locked by another user"));
    release.give();
    EXPECT_EQ(child.wait(), 0);
    // The writer is gone, and the next reader finishes what it left.
    const Table parts = otherEngine.open(partsPath);
    EXPECT_TRUE(parts.find(BYCODE, "A").onRow());
    EXPECT_THAT(parts.verify(), IsEmpty());
}

TEST_F(SharingTest, EightProcessesTakeRunningNumbersWithNoneLostOrDoubled) {
    constexpr int processes = 8, numbersEach = 40;
    std::vector<test::ChildProcess> children;
    for (int process = 0; process < processes; ++process) {
        children.emplace_back([&, process] {
            Engine own(home.files);
            const Table parts = own.open(partsPath);
            for (int taken = 0; taken < numbersEach; ++taken) {
                // Reading the last number and appending the next must happen under one lock.
                // Otherwise two processes could both read 7 and both append 8.
                const WriteLock lock(parts);
                const int64_t next = leadingNumber(parts.findLast(BYCODE)[CODE]) + 1;
                // The fixed width makes code order the same as number order, which findLast relies
                // on: 10 must come after 9. COPIES records which process took the number.
                parts.append(parts.blankRow().set(CODE, padLeft(next, 8)).set(COPIES, process));
            }
        });
    }
    for (test::ChildProcess& child : children)
        EXPECT_EQ(child.wait(), 0);

    const Table parts = engine.open(partsPath);
    EXPECT_EQ(parts.rowCount(), processes * numbersEach);
    std::vector<int> perProcess(processes);
    int64_t expected = 1;
    for (const Cursor& row : parts.rows(BYCODE)) {
        // The 320 codes must run from 1 without a step missing, so a lost or doubled number shows
        // at the first row that is out of line.
        EXPECT_EQ(leadingNumber(row[CODE]), expected++);
        ++perProcess.at(row[COPIES]);
    }
    EXPECT_EQ(perProcess, std::vector<int>(processes, numbersEach));
    EXPECT_THAT(parts.verify(), IsEmpty());
}

/// Each process changes its own rows while the others change theirs, and must always read its own as it
/// left them, in order, whatever the others are writing at that moment.
TEST_F(SharingTest, ProcessesWritingAtOnceReadTheirOwnRowsAsTheyLeftThem) {
    constexpr int processes = 4, steps = 300;
    std::vector<test::ChildProcess> children;
    for (int process = 0; process < processes; ++process) {
        children.emplace_back([&, process] {
            // Seeded with the process number, so each child draws the same steps in every run,
            // even though the processes interleave differently.
            std::mt19937 random(process);
            const auto below = [&](size_t limit) { return static_cast<size_t>(random() % limit); };
            const std::string prefix(1, static_cast<char>('A' + process));
            const auto randomCode = [&] {
                std::string code = prefix;
                for (size_t letters = 1 + below(4); letters > 0; --letters)
                    code += "abc"[below(3)];
                // Padded so that it compares equal to what row[CODE] reads back.
                return CODE.padded(code);
            };
            // The live rows of this process, by row number.
            std::map<RowNumber, std::string> mine;
            const auto check = [&](const Table& parts) {
                // The same code can be drawn twice, so the row number is part of each pair. It
                // also settles which row is last: among equal codes, the one with the highest
                // number. With no rows the expected number is 0.
                std::set<std::pair<std::string, RowNumber>> wanted, found;
                for (const auto& [row, code] : mine)
                    wanted.emplace(code, row);
                for (const Cursor& row : parts.rows(BYCODE, prefix))
                    found.emplace(row[CODE], row.rowNumber());
                ASSERT_EQ(found, wanted);
                Cursor last = parts.findLast(BYCODE, prefix);
                ASSERT_EQ(last.rowNumber(), wanted.empty() ? 0 : wanted.rbegin()->second);
            };

            // Half of them with the smallest cache, which has to write and read again all the time.
            Engine own(home.files, {.cacheBytes = process % 2 == 0 ? EngineLimits().cacheBytes : 0});
            const Table parts = own.open(partsPath);
            // A failed ASSERT inside check() returns only from check(), so the loop has to look
            // for the failure itself.
            for (int step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
                const size_t choice = below(10);
                // Of ten draws, 0 to 3 append, 4 to 6 change a row, 7 deletes one and 8 or 9
                // check. A process without rows always appends, which also keeps below() from
                // dividing by a size of 0.
                if (choice < 4 || mine.empty()) {
                    const std::string code = randomCode();
                    mine[parts.append(parts.blankRow().set(CODE, code))] = code;
                } else if (choice < 7) {
                    auto place = std::next(mine.begin(), below(mine.size()));
                    // The cursor stands in title order while the update changes the title, so the
                    // row moves in the very index the cursor is using, as well as in the code
                    // index.
                    Cursor cursor = parts.cursor(BYTITLE);
                    ASSERT_TRUE(cursor.goTo(place->first));
                    place->second = randomCode();
                    cursor.update([&](Row& row) { row.set(CODE, place->second).set(TITLE, place->second); });
                } else if (choice < 8) {
                    auto place = std::next(mine.begin(), below(mine.size()));
                    Cursor cursor = parts.cursor();
                    ASSERT_TRUE(cursor.goTo(place->first));
                    cursor.remove();
                    mine.erase(place);
                } else {
                    check(parts);
                }
            }
            check(parts);
            EXPECT_THAT(parts.verify(), IsEmpty());
        });
    }
    for (test::ChildProcess& child : children)
        EXPECT_EQ(child.wait(), 0);
    EXPECT_THAT(engine.open(partsPath).verify(), IsEmpty());
}

TEST_F(SharingTest, AWriteThatHasReturnedOutlivesItsProcess) {
    test::ChildProcess child([&] {
        Engine own(home.files);
        const Table parts = own.open(partsPath);
        addPart(parts, "A", "notes of A");
        Cursor a = parts.find(BYCODE, "A");
        a.set(TITLE, "Changed");
        addPart(parts, "B");
        // SIGKILL ends the process on the spot: no destructor runs and nothing is closed. Whatever
        // the parent finds must have been handed over by the calls that had already returned.
        std::raise(SIGKILL);
    });
    // A death by signal is reported as 128 plus the signal's number, so 137 for SIGKILL.
    EXPECT_EQ(child.wait(), 128 + SIGKILL);
    const Table parts = engine.open(partsPath);
    EXPECT_EQ(codesOf(parts.rows(BYCODE)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(parts.find(BYCODE, "A").trimmed(TITLE), "Changed");
    EXPECT_EQ(parts.find(BYCODE, "A")[NOTES], "notes of A");
    EXPECT_THAT(parts.verify(), IsEmpty());
}

} // namespace
} // namespace korlith::table
