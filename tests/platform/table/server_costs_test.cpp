#include "parts_table.h"
#include "support/server_calls.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <unistd.h>

// What a workstation's reading costs in calls that reach a file server.

namespace korlith::table {
namespace {

class ServerCosts : public TableTest {
protected:
    ServerCosts() { server.addServerFolder(home.files.hostHome()); }

    uint64_t roundTripsOf(const std::function<void()>& step) {
        const uint64_t before = server.count().roundTrips;
        step();
        return server.count().roundTrips - before;
    }

    /// Parts A, B and C, which the remote workstation has read.
    Table partsReadRemotely() {
        {
            const Table parts = createParts(engine);
            for (const char* code : {"A", "B", "C"})
                addPart(parts, code);
        }
        const Table parts = remote.open(partsPath);
        codesOf(parts.rows(BYCODE));
        return parts;
    }

    /// Parts P0000 and on, written in one go, so that every order's pages lie in key order.
    void makeParts(int count) {
        const Table parts = createParts(engine, Sharing::Exclusive);
        const WriteLock lock(parts);
        for (int number = 0; number < count; ++number)
            addPart(parts, "P" + padLeft(number, 4, '0'));
    }

    /// The step's calls, each as its kind, the file's name, the offset and the size.
    std::vector<std::string> callsOf(const std::function<void()>& step) {
        const std::string tracePath = testing::TempDir() + "server_costs_" + std::to_string(getpid());
        server.traceTo(tracePath);
        step();
        server.traceTo("/dev/null");
        std::vector<std::string> calls;
        std::ifstream trace(tracePath);
        for (std::string count, kind, file, offset, size; trace >> count >> kind >> file >> offset >> size;)
            calls.push_back(kind + " " + file.substr(file.rfind('/') + 1) + " " + offset + " " + size);
        std::remove(tracePath.c_str());
        return calls;
    }

    /// Another program replaces the parts' memo file with a copy in which `from` reads `to`, leaving the
    /// rows as they are.
    void replaceMemos(std::string_view from, std::string_view to) {
        const std::string memos = home.files.hostPath("C:\\PARTS.FPT");
        std::string bytes;
        {
            std::ifstream file(memos, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(file), {});
        }
        bytes.replace(bytes.find(from), from.size(), to);
        std::ofstream(memos + ".X", std::ios::binary) << bytes;
        std::filesystem::rename(memos + ".X", memos);
    }

    test::ServerCalls server;
    os::FileSystem remoteFiles{home.files.hostHome(), server};
    Engine remote{remoteFiles};
};

TEST_F(ServerCosts, aScanReadsRunsOfBlocksAndAnOpenTableIsFoundAgainWithoutACall) {
    {
        const Table parts = createParts(engine, Sharing::Exclusive);
        const WriteLock lock(parts);
        for (int number = 0; number < 2000; ++number)
            addPart(parts, "P" + std::to_string(number));
    }
    const size_t blocks = remoteFiles.info(partsPath)->size / 4096;
    ASSERT_GT(blocks, 60u);
    const Table parts = remote.open(partsPath);

    std::vector<std::string> codes;
    const uint64_t scan = roundTripsOf([&] {
        const ReadBatch batch(remote);
        codes = codesOf(parts.rows());
    });
    EXPECT_EQ(codes.size(), 2000u);
    EXPECT_EQ(codes.back(), "P1999");
    EXPECT_LT(scan, blocks / 3) << "a scan of " << blocks << " blocks";

    // Only the count looks at the file, at its header.
    EXPECT_EQ(roundTripsOf([&] { EXPECT_EQ(remote.open(partsPath).rowCount(), 2000u); }), 1u);
    // Another workstation's rows are seen all the same.
    addPart(engine.open(partsPath), "LATE");
    EXPECT_EQ(codesOf(remote.open("c:\\parts.dbf").rows(BYCODE, "LATE")), std::vector<std::string>{"LATE"});
}

TEST_F(ServerCosts, ABatchLooksAtAHeaderOnceHoweverLongItLastsAndTheNextSeesWhatOthersWroteMeanwhile) {
    {
        const Table parts = createParts(engine);
        for (const char* code : {"A", "B", "C"})
            addPart(parts, code);
    }
    const Table parts = remote.open(partsPath);
    codesOf(parts.rows(BYCODE));

    // Slow look-ups, in a warm cache: what they cost does not depend on how long they take.
    const Table writer = engine.open(partsPath);
    const uint64_t lookUps = roundTripsOf([&] {
        const ReadBatch batch(remote);
        for (const char* code : {"A", "B", "C", "A", "B", "C"}) {
            EXPECT_TRUE(parts.find(BYCODE, code).onRow()) << code;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        addPart(writer, "D");
    });
    EXPECT_EQ(lookUps, 1u) << "the header, once";
    EXPECT_EQ(codesOf(parts.rows(BYCODE)), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(ServerCosts, WritingAWorkTableWithinABatchLeavesTheBatchsLookAtOtherHeadersStanding) {
    const Table parts = partsReadRemotely();
    const Table work = remote.create("C:\\WORK.DBF", Structure({CODE}), {BYCODE}, Sharing::Work);
    work.append(work.blankRow().set(CODE, "0"));

    const Table writer = engine.open(partsPath);
    const uint64_t lookUps = roundTripsOf([&] {
        const ReadBatch batch(remote);
        for (const char* code : {"A", "B", "C", "A", "B", "C"}) {
            EXPECT_TRUE(parts.find(BYCODE, code).onRow()) << code;
            work.append(work.blankRow().set(CODE, code));
        }
        addPart(writer, "D");
    });
    EXPECT_EQ(lookUps, 1u) << "the header of the shared table, once";
    EXPECT_EQ(codesOf(work.rows(BYCODE)), (std::vector<std::string>{"0", "A", "A", "B", "B", "C", "C"}));
    // A lock on a shared table still looks afresh, and so does the next batch.
    {
        const ReadBatch batch(remote);
        EXPECT_EQ(codesOf(parts.rows(BYCODE)), (std::vector<std::string>{"A", "B", "C", "D"}));
        addPart(writer, "E");
        const WriteLock lock(parts);
        EXPECT_TRUE(parts.find(BYCODE, "E").onRow());
    }
}

TEST_F(ServerCosts, ABatchReadsOnAfterItsOwnWriteWithoutLookingAgainAndTheNextSeesOthers) {
    const Table parts = partsReadRemotely();
    const Table writer = engine.open(partsPath);
    uint64_t lookUps = 0;
    {
        const ReadBatch batch(remote);
        addPart(parts, "D");
        lookUps = roundTripsOf([&] {
            EXPECT_EQ(codesOf(parts.rows(BYCODE)), (std::vector<std::string>{"A", "B", "C", "D"}));
            EXPECT_TRUE(parts.find(BYCODE, "D").onRow());
        });
        addPart(writer, "E");
    }
    EXPECT_EQ(lookUps, 0u) << "the header was read and written under the lock";
    EXPECT_EQ(codesOf(parts.rows(BYCODE)), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // Outside a batch every look-up looks at the header.
    EXPECT_EQ(roundTripsOf([&] { EXPECT_TRUE(parts.find(BYCODE, "E").onRow()); }), 1u);
}

TEST_F(ServerCosts, ChangingRowsReadsNoneOfThemAgainToSaveTheirFormerBytes) {
    makeParts(2000);
    const Table parts = remote.open(partsPath);
    codesOf(parts.rows());
    const std::vector<std::string> calls = callsOf([&] {
        const WriteLock lock(parts);
        for (const char* code : {"P0005", "P0006", "P0700", "P1999", "P0005"})
            parts.find(BYCODE, code).set(COPIES, 7);
    });
    const auto readsRows = [](const std::string& call) { return call.starts_with("read PARTS.DBF"); };
    EXPECT_EQ(std::ranges::count_if(calls, readsRows), 1) << "the header, once the lock is held";
    const std::set<std::string> changed{"P0005", "P0006", "P0700", "P1999"};
    for (const Cursor& row : engine.open(partsPath).rows(BYCODE))
        EXPECT_EQ(row[COPIES], changed.contains(row.trimmed(CODE)) ? 7 : 0) << row.trimmed(CODE);
}

TEST_F(ServerCosts, KeysFiledTogetherReadAndWriteTheirNearbyPagesTogether) {
    makeParts(3000);
    // New keys between the old ones, in pages that lie near each other in every order.
    const Table parts = remote.open(partsPath);
    const std::vector<std::string> calls = callsOf([&] {
        const WriteLock lock(parts);
        for (int number = 1000; number < 2000; number += 3)
            addPart(parts, "P" + padLeft(number, 4, '0') + "A");
    });
    const auto onIndex = [](const std::string& call) {
        return call.starts_with("read PARTS.CDX") || call.starts_with("write PARTS.CDX");
    };
    // One page at a time, it took 60.
    EXPECT_LT(std::ranges::count_if(calls, onIndex), 20);
    const Table seen = engine.open(partsPath);
    EXPECT_THAT(seen.verify(), testing::IsEmpty());
    EXPECT_EQ(codesOf(seen.rows(BYTITLE, "TITLE OF P1999")), (std::vector<std::string>{"P1999", "P1999A"}));
}

TEST_F(ServerCosts, AScanReadsOnInLongRunsPastCachedBlocksAndKeepsTheChangesCachedInThem) {
    makeParts(2000);
    const size_t blocks = remoteFiles.info(partsPath)->size / 4096;
    ASSERT_GT(blocks, 60u);
    const Table parts = remote.open(partsPath);
    std::vector<std::string> codes;
    uint64_t scan = 0;
    {
        const WriteLock lock(parts);
        // Rows here and there looked at, and changes not yet written, in blocks that the scan's runs
        // read past.
        for (int number = 0; number < 2000; number += 64)
            ASSERT_TRUE(parts.find(BYCODE, "P" + padLeft(number, 4, '0')).onRow());
        Cursor row = parts.cursor();
        for (const RowNumber number : {300u, 645u, 1300u}) {
            ASSERT_TRUE(row.goTo(number));
            row.set(CODE, "C" + std::to_string(number));
        }
        scan = roundTripsOf([&] { codes = codesOf(parts.rows()); });
    }
    ASSERT_EQ(codes.size(), 2000u);
    EXPECT_EQ(codes[299], "C300");
    EXPECT_EQ(codes[644], "C645");
    EXPECT_EQ(codes[1299], "C1300");
    EXPECT_EQ(codes[1999], "P1999");
    EXPECT_LT(scan, blocks / 6) << "a scan of " << blocks << " blocks";
    // And they reached the file.
    EXPECT_EQ(codesOf(otherEngine.open(partsPath).rows(BYCODE, "C")),
              (std::vector<std::string>{"C1300", "C300", "C645"}));
}

TEST_F(ServerCosts, CheckingTheOrdersOfATableLargerThanTheCacheReadsItsRowsInTheirStoredOrder) {
    {
        const Table parts = createParts(engine, Sharing::Exclusive);
        const WriteLock lock(parts);
        // Rows whose codes and titles lie all over the file in the orders' terms.
        for (int number = 0; number < 2000; ++number)
            addPart(parts, "P" + std::to_string(number * 7919 % 2000 + 10000));
    }
    Engine small(remoteFiles, {.cacheBytes = 8 * 4096});
    const Table parts = small.open(partsPath, Sharing::Exclusive);
    std::vector<std::string> faults{"unchecked"};
    // Each row read where an order puts it would cost a read for each row and order.
    EXPECT_LT(roundTripsOf([&] { faults = parts.verify(); }), 1000u);
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(ServerCosts, CheckingAndPackingATableLargerThanTheCacheReadEachFileInLongRunsAndSeeOthersWrites) {
    constexpr int partCount = 3000;
    {
        // Keys added in no order, so that each order's pages lie all over the index file.
        const Table parts = createParts(engine, Sharing::Exclusive);
        parts.addOrder(LONGEST);
        const WriteLock lock(parts);
        for (int number = 0; number < partCount; ++number)
            addPart(parts, "P" + std::to_string(number * 7919 % partCount + 10000));
    }
    const uint64_t blocks =
        (remoteFiles.info(partsPath)->size + remoteFiles.info("C:\\PARTS.CDX")->size) / 4096;
    ASSERT_GT(blocks, 300u);
    Engine small(remoteFiles, {.cacheBytes = 256 * 4096});
    std::vector<std::string> faults{"unchecked"};
    {
        const Table parts = small.open(partsPath);
        // Page by page in key order, or row by row where an order puts it, it would cost a read for each.
        EXPECT_LT(roundTripsOf([&] { faults = parts.verify(); }), blocks / 10);
        EXPECT_THAT(faults, testing::IsEmpty());

        // What another workstation wrote meanwhile is checked, not what the cache kept of the rows before.
        const Table other = otherEngine.open(partsPath);
        Cursor part = other.cursor(BYCODE);
        part.setScope("P100");
        for (bool found = part.first(); found; found = part.next())
            part.set(TITLE, "Changed " + part.trimmed(CODE));
        addPart(other, "P99999");
        EXPECT_THAT(parts.verify(), testing::IsEmpty());
        EXPECT_TRUE(parts.find(BYTITLE, "CHANGED P10010").onRow());
    }
    const Table parts = small.open(partsPath, Sharing::Exclusive);
    parts.find(BYCODE, "P10001").remove();
    // Reading the rows, writing the new table and building four orders, each in few long runs.
    EXPECT_LT(roundTripsOf([&] { parts.pack(); }), 110u);
    EXPECT_EQ(parts.rowCount(), partCount);
    EXPECT_THAT(parts.verify(), testing::IsEmpty());
    EXPECT_FALSE(parts.find(BYCODE, "P10001").onRow());
    EXPECT_EQ(parts.find(BYTITLE, "CHANGED P10010").trimmed(CODE), "P10010");
}

/// The rows of the parts with that title, as the order by title walks them.
std::vector<RowNumber> entriesTitled(const Table& parts, const std::string& title) {
    std::vector<RowNumber> rows;
    Cursor cursor = parts.cursor(BYTITLE);
    cursor.setScope(title);
    cursor.visitEntries([&] { rows.clear(); },
                        [&](std::string_view, RowNumber row) {
                            rows.push_back(row);
                            return true;
                        });
    return rows;
}

/// Parts whose codes lie all over the file, so that each look-up by code reads a block of its own.
void addScatteredParts(Engine& engine, int count, const std::vector<Order>& moreOrders = {}) {
    const Table parts = createParts(engine, Sharing::Exclusive);
    for (const Order& order : moreOrders)
        parts.addOrder(order);
    const WriteLock lock(parts);
    for (int number = 0; number < count; ++number)
        addPart(parts, "P" + std::to_string(number * 7919 % count + 10000));
}

TEST_F(ServerCosts, KeysChangedAllOverAnIndexLargerThanTheCacheGoOutInFewWrites) {
    addScatteredParts(engine, 3000, {LONGEST});
    Engine small(remoteFiles, {.cacheBytes = 64 * 4096});
    const Table parts = small.open(partsPath);
    std::set<std::string> retitled;
    const std::vector<std::string> calls = callsOf([&] {
        const WriteLock lock(parts);
        Cursor part = parts.cursor();
        for (RowNumber number = 1; number <= 3000; number += 37) {
            part.goTo(number);
            part.set(TITLE, "Retitled " + part.trimmed(CODE));
            retitled.insert(part.trimmed(CODE));
        }
    });
    const auto writesIndex = [](const std::string& call) { return call.starts_with("write PARTS.CDX"); };
    // The pages changed lie all over the file, a few blocks apart: written only where cached, they took 55.
    EXPECT_LT(std::ranges::count_if(calls, writesIndex), 35);

    // Another workstation finds every order whole, the blocks written between the changes as they were.
    const Table seen = otherEngine.open(partsPath);
    EXPECT_THAT(seen.verify(), testing::IsEmpty());
    std::set<std::string> found;
    for (const Cursor& part : seen.rows(BYTITLE, "RETITLED"))
        found.insert(part.trimmed(CODE));
    EXPECT_EQ(found, retitled);
    EXPECT_EQ(codesOf(seen.rows(LONGEST, "P10003")), std::vector<std::string>{"P10003"});
}

TEST_F(ServerCosts, RowsChangedAFewBlocksApartAllOverATableGoOutInWritesOfAMegabyte) {
    // 2 MB of rows, 32 to a block; one changed in every tenth block.
    makeParts(16000);
    const Table parts = remote.open(partsPath);
    std::set<std::string> changed;
    const std::vector<std::string> calls = callsOf([&] {
        const WriteLock lock(parts);
        Cursor part = parts.cursor();
        for (RowNumber number = 1; number <= 16000; number += 320) {
            part.goTo(number);
            part.set(COPIES, 7);
            changed.insert(part.trimmed(CODE));
        }
    });
    const auto writesRows = [](const std::string& call) { return call.starts_with("write PARTS.DBF"); };
    // The mark, the rows' saved bytes, two runs and the final header: in runs of 256 KB it took 11.
    EXPECT_LE(std::ranges::count_if(calls, writesRows), 5);

    // Another workstation finds the changed rows, the rows written between them as they were, and every
    // order whole.
    const Table seen = otherEngine.open(partsPath);
    EXPECT_THAT(seen.verify(), testing::IsEmpty());
    int rows = 0;
    for (const Cursor& part : seen.rows()) {
        ++rows;
        EXPECT_EQ(part[COPIES], changed.contains(part.trimmed(CODE)) ? 7 : 0) << part.trimmed(CODE);
    }
    EXPECT_EQ(rows, 16000);
    EXPECT_EQ(codesOf(seen.rows(BYCODE, "P15999")), std::vector<std::string>{"P15999"});
}

TEST_F(ServerCosts, RowsReadAheadComeInRunsOfBlocks) {
    addScatteredParts(engine, 2000);
    const size_t blocks = remoteFiles.info(partsPath)->size / 4096;
    const Table parts = remote.open(partsPath);
    std::vector<RowNumber> wanted;
    for (int number = 1999; number > 0; number -= 13)
        wanted.push_back(number);

    std::vector<std::string> codes;
    const uint64_t cost = roundTripsOf([&] {
        const ReadBatch batch(remote);
        parts.readAhead(wanted);
        for (const RowNumber number : wanted) {
            Cursor row = parts.cursor();
            row.goTo(number);
            codes.push_back(row.trimmed(CODE));
        }
    });
    EXPECT_LE(cost, blocks / 16 + 2) << "for " << wanted.size() << " rows in " << blocks << " blocks";
    for (size_t at = 0; at < wanted.size(); ++at)
        ASSERT_EQ(codes[at], "P" + std::to_string((wanted[at] - 1) * 7919 % 2000 + 10000));
}

TEST_F(ServerCosts, RowsReadAheadThatTheCacheLetGoBeforeTheyWereReachedComeInAgainTogether) {
    // 16,000 parts in 2 MB, and as much of other rows, in a cache of 1 MB.
    makeParts(16000);
    {
        const Table others =
            engine.create("C:\\OTHERS.DBF", Structure({CODE, TITLE}), {}, Sharing::Exclusive);
        const WriteLock lock(others);
        for (int number = 0; number < 16000; ++number)
            others.append(others.blankRow().set(CODE, "O" + std::to_string(number)));
    }
    Engine small(remoteFiles, {.cacheBytes = 256 * 4096});
    const Table parts = small.open(partsPath);
    const Table others = small.open("C:\\OTHERS.DBF");
    // A row in every other block of the first 500 KB.
    std::vector<RowNumber> wanted;
    for (RowNumber number = 1; number <= 4000; number += 62)
        wanted.push_back(number);

    std::vector<std::string> codes;
    size_t otherRows = 0;
    const std::vector<std::string> calls = callsOf([&] {
        const ReadBatch batch(small);
        parts.readAhead(wanted);
        Cursor part = parts.cursor();
        for (const RowNumber number : wanted) {
            // Halfway, reading the other rows pushes the rest out of the cache.
            if (codes.size() == wanted.size() / 2) {
                for (const Cursor& other : others.rows())
                    otherRows += other.onRow() ? 1 : 0;
            }
            part.goTo(number);
            codes.push_back(part.trimmed(CODE));
        }
    });
    ASSERT_EQ(otherRows, 16000u);
    const auto readsRows = [](const std::string& call) {
        return call.starts_with("read PARTS.DBF") && !call.starts_with("read PARTS.DBF 0 ");
    };
    // One read for the first half and one for the rest: the rest one by one took 17.
    EXPECT_LE(std::ranges::count_if(calls, readsRows), 3);
    for (size_t at = 0; at < wanted.size(); ++at)
        ASSERT_EQ(codes[at], "P" + padLeft(static_cast<int>(wanted[at]) - 1, 4, '0'));
}

TEST_F(ServerCosts, RowsReadAheadBeyondWhatTheCacheHoldsAreNotReadAgainForEachRowReached) {
    // Three stretches of rows, a row in every other block, far enough apart to be read in three runs, in a
    // cache that holds none of them.
    makeParts(8200);
    Engine small(remoteFiles, {.cacheBytes = 16 * 4096});
    const Table parts = small.open(partsPath);
    std::vector<RowNumber> wanted;
    for (const RowNumber from : {100, 3100, 6100}) {
        for (RowNumber number = from; number <= from + 2000; number += 62)
            wanted.push_back(number);
    }

    std::vector<std::string> codes;
    const std::vector<std::string> calls = callsOf([&] {
        const ReadBatch batch(small);
        parts.readAhead(wanted);
        Cursor part = parts.cursor();
        for (const RowNumber number : wanted) {
            part.goTo(number);
            codes.push_back(part.trimmed(CODE));
        }
    });
    const auto readsRows = [](const std::string& call) {
        return call.starts_with("read PARTS.DBF") && !call.starts_with("read PARTS.DBF 0 ");
    };
    uint64_t bytes = 0;
    for (const std::string& call : calls) {
        if (readsRows(call))
            bytes += std::stoull(call.substr(call.rfind(' ') + 1));
    }
    // At worst, the read ahead and one read for each row reached; read again together each time, they took
    // 125 reads and 18 MB.
    EXPECT_LE(std::ranges::count_if(calls, readsRows), static_cast<std::ptrdiff_t>(wanted.size() + 2));
    EXPECT_LE(bytes, 3 * 1024 * 1024u);
    for (size_t at = 0; at < wanted.size(); ++at)
        ASSERT_EQ(codes[at], "P" + padLeft(static_cast<int>(wanted[at]) - 1, 4, '0'));
}

TEST_F(ServerCosts, ALookUpInALaterStepReadsOneRowThoughAnEarlierStepReadRowsAheadWithIt) {
    makeParts(16000);
    const Table parts = remote.open(partsPath);
    std::vector<RowNumber> wanted;
    for (RowNumber number = 1; number <= 16000; number += 62)
        wanted.push_back(number);
    {
        // A step that reads rows ahead and stops after the first few.
        const ReadBatch batch(remote);
        parts.readAhead(wanted);
        Cursor part = parts.cursor();
        for (size_t at = 0; at < 10; ++at)
            part.goTo(wanted[at]);
    }
    // Another workstation adds a part, so the next step reads the rows anew.
    addPart(engine.open(partsPath), "Q0001");

    std::string code;
    const std::vector<std::string> calls = callsOf([&] {
        const ReadBatch batch(remote);
        Cursor part = parts.cursor();
        part.goTo(wanted[10]);
        code = part.trimmed(CODE);
    });
    EXPECT_EQ(code, "P" + padLeft(static_cast<int>(wanted[10]) - 1, 4, '0'));
    uint64_t bytes = 0;
    for (const std::string& call : calls) {
        if (call.starts_with("read PARTS.DBF") && !call.starts_with("read PARTS.DBF 0 "))
            bytes += std::stoull(call.substr(call.rfind(' ') + 1));
    }
    EXPECT_LE(bytes, 64 * 1024u) << "the look-up read the rows that the earlier step left unread";
}

TEST_F(ServerCosts, ARowAcrossTwoBlocksComesInOneRead) {
    addScatteredParts(engine, 2000);
    std::array<char, 12> header{};
    std::ifstream(home.files.hostPath(partsPath), std::ios::binary).read(header.data(), header.size());
    const auto little = [&](size_t at) {
        return size_t{static_cast<unsigned char>(header[at])} |
               size_t{static_cast<unsigned char>(header[at + 1])} << 8;
    };
    const size_t firstRowAt = little(8), rowSize = little(10);
    int across = 0;
    for (RowNumber number = 1000; number < 2000 && across < 3; number += 7) {
        const uint64_t start = firstRowAt + uint64_t{number - 1} * rowSize;
        if (start / 4096 == (start + rowSize - 1) / 4096)
            continue;
        ++across;
        Engine cold(remoteFiles);
        std::string code;
        const std::vector<std::string> calls = callsOf([&] {
            const ReadBatch batch(cold);
            Cursor row = cold.open(partsPath).cursor();
            row.goTo(number);
            code = row.trimmed(CODE);
        });
        EXPECT_EQ(code, "P" + std::to_string((number - 1) * 7919 % 2000 + 10000));
        const std::string blocks = "read PARTS.DBF " + std::to_string(start / 4096 * 4096) + " 8192";
        EXPECT_EQ(std::ranges::count(calls, blocks), 1) << "row " << number;
    }
    EXPECT_EQ(across, 3);
}

TEST_F(ServerCosts, RowsOfWhichAnyWillDoAreTakenFromTheCacheOrNearEachOther) {
    addScatteredParts(engine, 6000);
    const Table parts = remote.open(partsPath);
    const auto codeOf = [&](RowNumber number) {
        Cursor row = parts.cursor();
        row.goTo(number);
        return row.trimmed(CODE);
    };
    codeOf(4000);
    std::vector<RowNumber> chosen;
    const std::vector<std::string> calls = callsOf([&] {
        const ReadBatch batch(remote);
        chosen = parts.readAheadOneOfEach(
            std::vector<std::vector<RowNumber>>{{100, 5000}, {2500, 5050}, {1200, 4000}, {}, {3700}});
        for (const RowNumber number : chosen) {
            if (number != 0) {
                EXPECT_EQ(codeOf(number), "P" + std::to_string((number - 1) * 7919 % 6000 + 10000));
            }
        }
    });
    // Those near each other come in one read, the cached one in none.
    EXPECT_EQ(chosen, (std::vector<RowNumber>{5000, 5050, 4000, 0, 3700}));
    const auto readsRows = [](const std::string& call) {
        return call.starts_with("read PARTS.DBF") && !call.starts_with("read PARTS.DBF 0 ");
    };
    EXPECT_EQ(std::ranges::count_if(calls, readsRows), 2) << testing::PrintToString(calls);
}

TEST_F(ServerCosts, LookUpsReadAheadTogetherReadTheirPagesLevelByLevelInFewCalls) {
    // Added a hundred at a time in scattered order, so that the pages of each order lie all over the file.
    constexpr int partCount = 6000;
    {
        const Table parts = createParts(engine, Sharing::Exclusive);
        for (int first = 0; first < partCount; first += 100) {
            const WriteLock lock(parts);
            for (int number = first; number < first + 100; ++number)
                addPart(parts, "P" + std::to_string(number * 7919 % partCount + 10000));
        }
    }
    std::vector<std::string> titles;
    for (int number = 10000; number < 10000 + partCount; number += 293)
        titles.push_back("TITLE OF P" + std::to_string(number));

    std::vector<std::vector<RowNumber>> oneByOne, together;
    const auto lookUps = [&](bool readsAhead, std::vector<std::vector<RowNumber>>& found) {
        Engine cold(remoteFiles);
        const Table parts = cold.open(partsPath);
        return roundTripsOf([&] {
            const ReadBatch batch(cold);
            if (readsAhead)
                parts.readAhead(BYTITLE, titles);
            for (const std::string& title : titles)
                found.push_back(entriesTitled(parts, title));
        });
    };
    const uint64_t alone = lookUps(false, oneByOne);
    const uint64_t ahead = lookUps(true, together);
    EXPECT_EQ(together, oneByOne);
    for (const std::vector<RowNumber>& rows : together)
        EXPECT_EQ(rows.size(), 1u);
    EXPECT_GT(alone, titles.size()) << "a leaf of its own for each";
    EXPECT_LT(ahead * 2, alone);

    // A walk through all the entries of an order.
    const auto walk = [&](bool readsAhead) {
        Engine cold(remoteFiles);
        const Cursor all = cold.open(partsPath).cursor(BYTITLE);
        size_t entries = 0;
        const uint64_t cost = roundTripsOf([&] {
            if (readsAhead)
                all.readAheadEntries();
            all.visitEntries([&] { entries = 0; },
                             [&](std::string_view, RowNumber) { return ++entries > 0; });
        });
        EXPECT_EQ(entries, size_t{partCount});
        return cost;
    };
    const uint64_t leafByLeaf = walk(false);
    EXPECT_LT(walk(true) * 3, leafByLeaf);
}

TEST_F(ServerCosts, AGatheredReadLooksAtAHeaderOnceAndRunsAgainWhenAWriterGotInItsWay) {
    addScatteredParts(engine, 2000);
    const auto titlesOf = [](const Table& parts) {
        std::vector<std::string> titles;
        for (int number = 10000; number < 12000; number += 100)
            titles.push_back(parts.find(BYCODE, "P" + std::to_string(number)).trimmed(TITLE));
        return titles;
    };
    std::vector<std::string> titles;
    uint64_t ordinary = 0;
    {
        Engine another(remoteFiles);
        const Table parts = another.open(partsPath);
        ordinary = roundTripsOf([&] {
            const ReadBatch batch(another);
            titles = titlesOf(parts);
        });
    }
    const Table parts = remote.open(partsPath);
    const uint64_t gathered = roundTripsOf([&] { readGathered(remote, [&] { titles = titlesOf(parts); }); });
    EXPECT_LE(gathered + 15, ordinary)
        << "twenty look-ups that read blocks, each followed by a look at the header";
    EXPECT_EQ(titles.front(), "Title of P10000");

    // Another workstation changes a row that the first run has read from the files already: what it read
    // is not trusted.
    const Table writer = engine.open(partsPath);
    Cursor changed = writer.find(BYCODE, "P10000");
    Engine cold(remoteFiles);
    const Table coldParts = cold.open(partsPath);
    int runs = 0;
    readGathered(cold, [&] {
        titles = titlesOf(coldParts);
        if (++runs == 1)
            changed.set(TITLE, "Changed meanwhile");
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(titles.front(), "Changed meanwhile");
    EXPECT_EQ(titles.back(), "Title of P11900");
}

TEST_F(ServerCosts, AGatheredReadTrustsTheCacheUntilItsLookAtTheEndWhichFindsWhatWasWrittenBeforeIt) {
    addScatteredParts(engine, 2000);
    const Table parts = remote.open(partsPath);
    const auto titleOf = [&](std::string_view code) { return parts.find(BYCODE, code).trimmed(TITLE); };
    titleOf("P10000");
    const auto headerLooks = [](const std::vector<std::string>& calls) {
        return std::ranges::count(calls, std::string("read PARTS.DBF 0 32"));
    };
    // A cached look-up and one that reads blocks: the header is looked at once, at the end.
    std::string cached, read;
    std::vector<std::string> calls = callsOf([&] {
        readGathered(remote, [&] {
            cached = titleOf("P10000");
            read = titleOf("P11999");
        });
    });
    EXPECT_EQ(cached, "Title of P10000");
    EXPECT_EQ(read, "Title of P11999");
    EXPECT_EQ(headerLooks(calls), 1) << testing::PrintToString(calls);
    EXPECT_GT(calls.size(), 1u);

    // Another workstation's write that returned before the next gathered read is seen by it, though all
    // that it reads is cached here: the look at the end finds the header changed, and the read runs again.
    {
        const Table writer = engine.open(partsPath);
        const WriteLock lock(writer);
        writer.find(BYCODE, "P10000").set(TITLE, "Written before");
        writer.find(BYCODE, "P11999").set(TITLE, "Also before");
    }
    int runs = 0;
    readGathered(remote, [&] {
        ++runs;
        cached = titleOf("P10000");
        read = titleOf("P11999");
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(cached, "Written before");
    EXPECT_EQ(read, "Also before");
    // Within one batch, a look that confirmed a gathered read stands for what follows it.
    {
        const ReadBatch batch(remote);
        readGathered(remote, [&] { titleOf("P11000"); });
        EXPECT_EQ(roundTripsOf([&] { EXPECT_EQ(titleOf("P11000"), "Title of P11000"); }), 0u);
    }
}

TEST_F(ServerCosts, AClosedTableIsClosedToOthersAndOpenedAgainWithAFewLooksAtWhatTheyDidMeanwhile) {
    {
        const Table parts = createParts(engine);
        for (const char* code : {"A", "B", "C"})
            addPart(parts, code);
    }
    const auto reopened = [&](Sharing sharing, const char* code) {
        std::vector<std::string> codes;
        const uint64_t cost =
            roundTripsOf([&] { codes = codesOf(remote.open(partsPath, sharing).rows(BYCODE)); });
        EXPECT_THAT(codes, testing::Contains(code));
        return cost;
    };
    reopened(Sharing::Shared, "C");
    // Its lock, a look at each file's name, one at the header, and the closing.
    EXPECT_LE(reopened(Sharing::Shared, "C"), 6u);

    // Closed, the table can be had alone by another workstation, whose rows are seen on opening it again,
    // shared or alone.
    {
        const Table alone = otherEngine.open(partsPath, Sharing::Exclusive);
        addPart(alone, "D");
    }
    reopened(Sharing::Shared, "D");
    addPart(otherEngine.open(partsPath), "E");
    reopened(Sharing::Exclusive, "E");

    // A new index file, or a new table, in place of the ones kept open is opened afresh.
    otherEngine.open(partsPath, Sharing::Exclusive).reindex();
    addPart(otherEngine.open(partsPath), "F");
    reopened(Sharing::Shared, "F");
    {
        const Table alone = otherEngine.open(partsPath, Sharing::Exclusive);
        alone.find(BYCODE, "A").remove();
        alone.pack();
        addPart(alone, "G");
    }
    EXPECT_EQ(codesOf(remote.open(partsPath).rows(BYCODE)),
              (std::vector<std::string>{"B", "C", "D", "E", "F", "G"}));
    // While it is open here, nobody else has it alone.
    const Table open = remote.open(partsPath);
    EXPECT_THAT(failureOf([&] { otherEngine.open(partsPath, Sharing::Exclusive); }),
                testing::HasSubstr("in use"));
}

TEST_F(ServerCosts, OpeningATableLooksAtEachFileOnce) {
    createParts(engine);
    // The .DBF: the opening, its lock, its details by name and by handle, and one read of its header, fields
    // and first rows; the index file: the opening, the size and the first blocks; the memo file: the opening.
    // The index is checked by what the opening read, which is not read again.
    Table parts;
    EXPECT_LE(roundTripsOf([&] { parts = remote.open(partsPath); }), 9u);
    // Letters in another case are found all the same, whether the table is shared or held alone.
    EXPECT_EQ(remote.open("c:\\Parts.Dbf").path(), parts.path());
    parts = {};
    const Table held = remote.open(partsPath, Sharing::Exclusive);
    EXPECT_EQ(remote.open("c:\\parts.DBF").path(), held.path());
    EXPECT_THAT(failureOf([&] { otherEngine.open("c:\\parts.DBF"); }), testing::HasSubstr("in use"));
}

TEST_F(ServerCosts, AMemoFileIsReadWhenAValueIsFirstWantedAndThenFromTheFileThatItsNameMeans) {
    {
        const Table parts = createParts(engine);
        addPart(parts, "A", "FIRST NOTE");
        addPart(parts, "B");
    }
    // Opening it only says that the memo file is there; reading a row without its memo reads nothing of it.
    const std::vector<std::string> opening =
        callsOf([&] { EXPECT_EQ(remote.open(partsPath).find(BYCODE, "B")[NOTES], ""); });
    EXPECT_THAT(opening, testing::Contains("open PARTS.FPT 0 0"));
    EXPECT_THAT(opening, testing::Not(testing::Contains(testing::StartsWith("read PARTS.FPT"))));
    EXPECT_THAT(opening, testing::Not(testing::Contains(testing::StartsWith("details PARTS.FPT"))));

    // Closed here, its memo file is replaced by another program that leaves the rows as they are: the memo
    // file kept open, never read, is not the one to read any more.
    replaceMemos("FIRST", "OTHER");
    EXPECT_EQ(remote.open(partsPath).find(BYCODE, "A")[NOTES], "OTHER NOTE");
    // Once read, the file is checked by its name on opening again, as the others are.
    replaceMemos("OTHER", "THIRD");
    EXPECT_EQ(remote.open(partsPath).find(BYCODE, "A")[NOTES], "THIRD NOTE");
    // A memo file gone is an Error that names it, read or not.
    std::filesystem::remove(home.files.hostPath("C:\\PARTS.FPT"));
    EXPECT_THAT(failureOf([&] { remote.open(partsPath); }), testing::HasSubstr("C:\\PARTS.FPT"));
}

/// Opens through the host, but the next opening of a file whose host path ends in `failing` fails, as a
/// server can fail one.
class FailingOpen : public os::SystemCalls {
public:
    int open(const char* path, int flags) override {
        if (!failing.empty() && std::string_view(path).ends_with(failing)) {
            failing.clear();
            return -EIO;
        }
        return SystemCalls::open(path, flags);
    }

    std::string failing;
};

TEST_F(ServerCosts, AMemoFileThatItsNameNoLongerMeansIsNeverReadOrWrittenAfterAFailureToOpenTheOther) {
    {
        const Table parts = createParts(engine);
        addPart(parts, "A", "FIRST NOTE");
    }
    engine.closeReleased();
    FailingOpen calls;
    os::FileSystem files(home.files.hostHome(), calls);
    Engine reader(files);
    EXPECT_TRUE(reader.open(partsPath).find(BYCODE, "A").onRow());

    // Closed here with its memo file never read, the memo file is replaced by another program that leaves
    // the rows as they are; the opening of the new one fails once when a value is first wanted.
    replaceMemos("FIRST", "OTHER");
    const Table parts = reader.open(partsPath);
    calls.failing = "PARTS.FPT";
    EXPECT_THAT(failureOf([&] { parts.find(BYCODE, "A")[NOTES]; }), testing::HasSubstr("PARTS.FPT"));
    // The file that the name means is still the one to read, and the one that a new value goes to.
    EXPECT_EQ(parts.find(BYCODE, "A")[NOTES], "OTHER NOTE");
    parts.find(BYCODE, "A").set(NOTES, "NEW NOTE");
    EXPECT_EQ(otherEngine.open(partsPath).find(BYCODE, "A")[NOTES], "NEW NOTE");
}

/// Reads through the host, running `during` around the first read of a file's bytes at `at`.
class ReadInMidWrite : public os::SystemCalls {
public:
    int open(const char* path, int flags) override {
        const int descriptor = SystemCalls::open(path, flags);
        if (descriptor >= 0 && std::string_view(path).ends_with(watched))
            watchedDescriptors.insert(descriptor);
        return descriptor;
    }
    int64_t read(int descriptor, void* bytes, size_t size, uint64_t offset) override {
        const bool meets =
            at && watchedDescriptors.contains(descriptor) && offset <= at && at < offset + size;
        if (meets)
            before();
        const int64_t result = SystemCalls::read(descriptor, bytes, size, offset);
        if (meets) {
            at = 0;
            after();
        }
        return result;
    }

    std::string watched;
    std::set<int> watchedDescriptors;
    uint64_t at = 0;
    std::function<void()> before, after;
};

void writeBytes(const std::string& hostPath, uint64_t offset, std::string_view bytes) {
    std::fstream file(hostPath, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ServerCosts, AnOpeningThatAWriterCameAfterSeesTheWriteAtItsFirstRead) {
    {
        const Table parts = createParts(engine);
        for (const char* code : {"A", "B", "C"})
            addPart(parts, code);
    }
    engine.closeReleased();
    // Another workstation changes a key once the opening has read the header and the index's first blocks:
    // the index is judged as those stood, and the first read looks at the header and reads afresh.
    ReadInMidWrite calls;
    calls.watched = "PARTS.CDX";
    calls.at = 1;
    calls.before = [] {};
    calls.after = [&] { otherEngine.open(partsPath).find(BYCODE, "B").set(CODE, "Z"); };
    os::FileSystem files(home.files.hostHome(), calls);
    Engine reader(files);
    const ReadBatch batch(reader);
    const Table parts = reader.open(partsPath);
    EXPECT_FALSE(parts.find(BYCODE, "B").onRow());
    EXPECT_EQ(codesOf(parts.rows(BYCODE)), (std::vector<std::string>{"A", "C", "Z"}));
    EXPECT_THAT(parts.verify(), testing::IsEmpty());
}

TEST_F(ServerCosts, AGatheredReadThatMetAWriteInMidCourseRunsAgainThoughItsTableLookedAgainMeanwhile) {
    makeParts(3000);
    constexpr char otherPath[] = "C:\\OTHER.DBF";
    {
        const Table other = engine.create(otherPath, Structure({CODE, TITLE}), {BYCODE});
        other.append(other.blankRow().set(CODE, "U1"));
    }
    ReadInMidWrite calls;
    calls.watched = "PARTS.DBF";
    os::FileSystem files(home.files.hostHome(), calls);
    Engine reader(files);
    const Table parts = reader.open(partsPath);
    const Table other = reader.open(otherPath);
    const std::string rowsFile = home.files.hostPath(partsPath);
    const std::string bytes = home.files.read(partsPath);
    std::string header = bytes.substr(0, 32);
    const uint64_t row = bytes.find("Title of P2900");
    ASSERT_NE(row, std::string::npos);
    calls.at = row;
    // Another workstation's write, as the reader meets it: the header marked and the row half written, then
    // the row and the header final.
    const auto counted = [&](char mark) {
        header[16] = static_cast<char>(header[16] + 1);
        header.replace(20, 4, header.substr(4, 4));
        header[27] = mark;
        return header;
    };
    calls.before = [&] {
        writeBytes(rowsFile, 0, counted('W'));
        writeBytes(rowsFile, row, "Torn in midway");
    };
    calls.after = [&] {
        writeBytes(rowsFile, row, "Written finaly");
        header[27] = bytes[27];
        writeBytes(rowsFile, 0, header);
    };
    // A writer that died left its mark on the other table, which the page's reader repairs.
    std::string otherHeader = home.files.read(otherPath).substr(0, 32);
    otherHeader.replace(20, 4, otherHeader.substr(4, 4));
    otherHeader[27] = 'W';
    writeBytes(home.files.hostPath(otherPath), 0, otherHeader);

    int runs = 0;
    std::string title;
    readGathered(reader, [&] {
        ++runs;
        title = parts.find(BYCODE, "P2900").trimmed(TITLE);
        other.find(BYCODE, "U1");
        parts.find(BYCODE, "P0001");
    });
    EXPECT_EQ(title, "Written finaly") << "after " << runs << " runs";
}

TEST_F(ServerCosts, AWriterBetweenAReadAheadAndItsLookUpsIsSeenByThem) {
    addScatteredParts(engine, 3000);
    std::vector<std::string> titles;
    for (int number = 10000; number < 13000; number += 97)
        titles.push_back("TITLE OF P" + std::to_string(number));
    titles.push_back("ZZ NEW");
    const auto lookUps = [&](const Table& parts) {
        std::vector<std::vector<RowNumber>> found;
        for (const std::string& title : titles)
            found.push_back(entriesTitled(parts, title));
        return found;
    };
    const Table writer = engine.open(partsPath);
    const auto write = [&](int round) {
        const WriteLock lock(writer);
        // Retitled parts move in the order, new ones split its pages.
        for (int number = 10000 + round; number < 13000; number += 97) {
            Cursor part = writer.find(BYCODE, "P" + std::to_string(number));
            part.set(TITLE, "ZZ NEW " + std::to_string(round) + " " + std::to_string(number));
        }
        for (int added = 0; added < 300; ++added)
            addPart(writer, "N" + std::to_string(round) + "-" + std::to_string(added));
    };
    const Table parts = remote.open(partsPath);
    // Gathered: the writer gets in between the read ahead and the look-ups.
    std::vector<std::vector<RowNumber>> gathered;
    int runs = 0;
    readGathered(remote, [&] {
        parts.readAhead(BYTITLE, titles);
        if (++runs == 1)
            write(0);
        gathered = lookUps(parts);
    });
    EXPECT_EQ(runs, 2);
    {
        Engine fresh(home.files);
        EXPECT_EQ(gathered, lookUps(fresh.open(partsPath)));
    }
    // Two steps: the second sees what was written after the first returned.
    {
        const ReadBatch batch(remote);
        parts.readAhead(BYTITLE, titles);
    }
    write(1);
    std::vector<std::vector<RowNumber>> later;
    {
        const ReadBatch batch(remote);
        later = lookUps(parts);
    }
    Engine fresh(home.files);
    EXPECT_EQ(later, lookUps(fresh.open(partsPath)));
    EXPECT_NE(later, gathered);
}

} // namespace
} // namespace korlith::table
