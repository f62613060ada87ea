#include "platform/table/parts_table.h"

#include <map>
#include <random>

namespace korlith::table {
namespace {

using Filed = std::multiset<std::pair<std::string, RowNumber>>;

/// Each row under its code, as the order walks them.
Filed filedBy(const Table& table, const Order& order) {
    Filed filed;
    for (const Cursor& row : table.rows(order))
        filed.emplace(row.trimmed(CODE), row.rowNumber());
    return filed;
}

/// Each row under the code it was given.
Filed filedAs(const std::map<RowNumber, std::string>& codes) {
    Filed filed;
    for (const auto& [number, code] : codes)
        filed.emplace(code, number);
    return filed;
}

/// A bulk write files its keys all at once at the end of its lock; the orders must come out as if each row
/// had been filed on its own, whether the keys rise, fall, repeat or come in no order.
TEST_F(TableTest, ABulkWriteFilesEveryKeyInItsPlace) {
    const Table parts = createParts(engine);
    std::mt19937 random(7);
    std::multiset<std::pair<std::string, RowNumber>> expected;
    const auto add = [&](const std::string& code) {
        const RowNumber row = parts.append(parts.blankRow().set(CODE, code));
        expected.emplace(CODE.padded(code), row);
    };
    for (int round = 0; round < 3; ++round) {
        const WriteLock lock(parts);
        for (int number = 0; number < 9000; ++number) {
            switch (number % 4) {
            case 0: add(padLeft(std::to_string(random() % 100000), 8, '0')); break;
            case 1: add("R" + padLeft(std::to_string(round * 9000 + number), 7, '0')); break;
            case 2: add("F" + padLeft(std::to_string(9999999 - round * 9000 - number), 7, '0')); break;
            default: add("SAME"); break;
            }
        }
        // What was written under the lock is seen under it too.
        EXPECT_EQ(parts.findLast(BYCODE, "SAME").rowNumber(), (round + 1) * 9000);
    }

    EXPECT_THAT(parts.verify(), testing::IsEmpty());
    std::vector<std::pair<std::string, RowNumber>> walked;
    for (const Cursor& row : otherEngine.open(partsPath).rows(BYCODE))
        walked.emplace_back(row[CODE], row.rowNumber());
    EXPECT_TRUE(std::ranges::equal(walked, expected));
}

/// The keys of rows changed under one lock are moved all at once too: a row changed twice, changed and
/// changed back, or added and then changed under the same lock must end up under its last key alone.
TEST_F(TableTest, KeysChangedUnderOneLockEndUpUnderTheLastKeyAlone) {
    const Table parts = createParts(engine);
    std::map<RowNumber, std::string> codes;
    const auto code = [](int number, char prefix) {
        return prefix + padLeft(std::to_string(number), 7, '0');
    };
    for (int number = 0; number < 6000; ++number)
        codes[addPart(parts, code(number, 'P'))] = code(number, 'P');
    std::mt19937 random(11);
    {
        const WriteLock lock(parts);
        Cursor row = parts.cursor();
        for (auto& [number, filed] : codes) {
            ASSERT_TRUE(row.goTo(number));
            const std::string other = code(static_cast<int>(random() % 100000), 'Q');
            switch (number % 5) {
            case 0: row.set(CODE, other); break;
            case 1:
                row.set(CODE, other);
                row.set(CODE, code(static_cast<int>(random() % 100000), 'R'));
                break;
            case 2:
                row.set(CODE, other);
                row.set(CODE, filed);
                break;
            case 3: row.set(TITLE, "Retitled " + other); break;
            default: continue;
            }
            filed = row.trimmed(CODE);
        }
        for (int number = 0; number < 500; ++number) {
            const RowNumber added = addPart(parts, code(number, 'N'));
            Cursor fresh = parts.cursor();
            fresh.goTo(added);
            fresh.set(CODE, code(number, 'M'));
            codes[added] = code(number, 'M');
        }
        // What was changed under the lock is found under it too.
        EXPECT_EQ(parts.find(BYCODE, code(499, 'M')).rowNumber(), codes.rbegin()->first);
        EXPECT_FALSE(parts.find(BYCODE, code(499, 'N')).onRow());
    }

    EXPECT_THAT(parts.verify(), testing::IsEmpty());
    EXPECT_EQ(filedBy(otherEngine.open(partsPath), BYCODE), filedAs(codes));
}

/// A change of many keys under one lock, where the order's pages lie in no order of the file (its rows were
/// added one at a time, in no order of their keys), the cache holds a few dozen blocks, and the keys move
/// next door, to the far end and out of whole leaves: every row must end up under its new key, as another
/// workstation finds them.
TEST_F(TableTest, ManyKeysMovedUnderOneLockLandInTheirPlacesWhereverThePagesLie) {
    Engine small{home.files, {.cacheBytes = 256 << 10}};
    const Table parts = createParts(small);
    std::mt19937 random(23);
    std::map<RowNumber, std::string> codes;
    for (int number = 0; number < 3000; ++number) {
        const std::string code = "A" + padLeft(std::to_string(random() % 1000000), 7, '0');
        codes[addPart(parts, code)] = code;
    }
    {
        const WriteLock lock(parts);
        Cursor row = parts.cursor();
        for (auto& [number, code] : codes) {
            if (code < "A0400000") {
                // Whole leaves empty.
                code = "B" + code.substr(1);
            } else if (number % 3 == 0) {
                code.back() = code.back() == '9' ? '0' : static_cast<char>(code.back() + 1);
            } else if (number % 3 == 1) {
                code = "C" + padLeft(std::to_string(random() % 1000000), 7, '0');
            } else {
                continue;
            }
            ASSERT_TRUE(row.goTo(number));
            row.set(CODE, code);
        }
    }

    EXPECT_THAT(parts.verify(), testing::IsEmpty());
    const Table seen = otherEngine.open(partsPath);
    EXPECT_EQ(filedBy(seen, BYCODE), filedAs(codes));
    EXPECT_EQ(filedBy(seen, BYTITLE), filedAs(codes));
}

/// What a large change leaves in the cache serves the next one only while nobody else has written: here
/// another workstation moves every key in between, which frees and rewrites the pages that the first met.
TEST_F(TableTest, PagesMetByALargeChangeAreNotTrustedOnceAnotherWorkstationHasWritten) {
    const Table parts = createParts(engine);
    std::mt19937 random(29);
    std::map<RowNumber, std::string> codes;
    for (int number = 0; number < 2000; ++number) {
        const std::string code = "A" + padLeft(std::to_string(random() % 1000000), 7, '0');
        codes[addPart(parts, code)] = code;
    }
    const auto moveAll = [&](const Table& table, char prefix) {
        const WriteLock lock(table);
        Cursor row = table.cursor();
        for (auto& [number, code] : codes) {
            code = prefix + padLeft(std::to_string(random() % 1000000), 7, '0');
            ASSERT_TRUE(row.goTo(number));
            row.set(CODE, code);
        }
    };
    moveAll(parts, 'B');
    moveAll(otherEngine.open(partsPath), 'C');
    moveAll(parts, 'D');

    EXPECT_THAT(parts.verify(), testing::IsEmpty());
    EXPECT_EQ(filedBy(otherEngine.open(partsPath), BYCODE), filedAs(codes));
}

/// Large changes, one after another, under one lock and across locks, with small changes and another
/// workstation's writes between them: whatever a change left cached for the next must stand as the file
/// does, and every order must end with each row under its last key.
TEST_F(TableTest, LargeChangesInTurnWithOthersBetweenLeaveEveryKeyInItsPlace) {
    Engine small{home.files, {.cacheBytes = 512 << 10}};
    const Table parts = createParts(small);
    std::mt19937 random(31);
    std::map<RowNumber, std::string> codes;
    const auto someCode = [&](char prefix) {
        // A few codes are shared by many rows.
        return random() % 5 == 0 ? std::string(1, prefix) + "SAME"
                                 : prefix + padLeft(std::to_string(random() % 1000000), 7, '0');
    };
    for (int number = 0; number < 6000; ++number) {
        const std::string code = someCode('A');
        codes[addPart(parts, code)] = code;
    }
    const auto moveSome = [&](const Table& table, int share) {
        Cursor row = table.cursor();
        for (auto& [number, code] : codes) {
            if (static_cast<int>(random() % 100) >= share)
                continue;
            code = random() % 2 ? someCode("ABCDEF"[random() % 6])
                                : code.substr(0, code.size() - 1) + static_cast<char>('0' + random() % 10);
            ASSERT_TRUE(row.goTo(number));
            row.set(CODE, code);
        }
    };
    const Table other = otherEngine.open(partsPath);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        {
            const WriteLock lock(parts);
            moveSome(parts, 40);
            for (int number = 0; number < 300; ++number) {
                const std::string code = someCode('E');
                codes[addPart(parts, code)] = code;
            }
            // Rows changed twice, and rows added among them.
            moveSome(parts, 30);
        }
        // Small changes, each on its own.
        for (int number = 0; number < 20; ++number)
            moveSome(parts, 1);
        {
            const WriteLock lock(parts);
            moveSome(parts, 50);
        }
        if (round % 2 == 0) {
            const WriteLock lock(other);
            moveSome(other, 60);
        }
        ASSERT_EQ(filedBy(parts, BYCODE), filedAs(codes));
        ASSERT_EQ(filedBy(other, BYCODE), filedAs(codes));
    }
    EXPECT_THAT(parts.verify(), testing::IsEmpty());
}

/// A large change to an order that is still one page splits its root again and again as it goes.
TEST_F(TableTest, ALargeChangeToAnOrderOfOnePageFilesEachKeyInItsPlace) {
    const Table parts = createParts(engine);
    std::mt19937 random(37);
    std::map<RowNumber, std::string> codes;
    for (int number = 0; number < 12; ++number)
        codes[addPart(parts, "A" + std::to_string(random() % 10000000))] = "";
    {
        const WriteLock lock(parts);
        Cursor row = parts.cursor();
        for (auto& [number, code] : codes) {
            code = "B" + std::to_string(random() % 10000000);
            ASSERT_TRUE(row.goTo(number));
            row.set(CODE, code);
        }
        for (int number = 0; number < 400; ++number) {
            const std::string code =
                number % 2 ? std::string("SAME") : "C" + std::to_string(random() % 10000000);
            codes[addPart(parts, code)] = code;
        }
    }
    EXPECT_THAT(parts.verify(), testing::IsEmpty());
    EXPECT_EQ(filedBy(otherEngine.open(partsPath), BYCODE), filedAs(codes));
}

/// A large change whose writing fails at any one write leaves the table as it was or as it became, and the
/// engine that failed goes on from the files: the next large change, over the pages the first met, files
/// every key in its place.
TEST_F(TableTest, ALargeChangeThatFailsToBeWrittenLeavesNothingStaleForTheNext) {
    for (int changes = 0;; ++changes) {
        SCOPED_TRACE(changes);
        test::ScratchHome scratch;
        Engine small{scratch.files, {.cacheBytes = 512 << 10}};
        const Table parts = createParts(small);
        std::mt19937 random(41);
        for (int number = 0; number < 3000; ++number)
            addPart(parts, "A" + padLeft(std::to_string(random() % 1000000), 7, '0'));
        const auto moveMany = [&](char prefix) {
            const WriteLock lock(parts);
            Cursor row = parts.cursor();
            for (RowNumber number = 1; number <= 3000; number += 1 + random() % 3) {
                ASSERT_TRUE(row.goTo(number));
                row.set(CODE, prefix + padLeft(std::to_string(random() % 1000000), 7, '0'));
            }
        };
        moveMany('B');
        scratch.faults.failAfter(changes, test::FaultyCalls::Fault::Once);
        const bool failed = !attempt([&] { moveMany('C'); });
        const bool struck = scratch.faults.struck();
        scratch.faults.heal();
        moveMany('D');

        EXPECT_THAT(parts.verify(), testing::IsEmpty());
        Engine other{scratch.files};
        Filed stored;
        Cursor row = other.open(partsPath).cursor();
        for (bool found = row.first(); found; found = row.next())
            stored.emplace(row.trimmed(CODE), row.rowNumber());
        ASSERT_EQ(filedBy(parts, BYCODE), stored);
        ASSERT_EQ(filedBy(other.open(partsPath), BYCODE), stored);
        if (!struck || !failed)
            break;
    }
}

} // namespace
} // namespace korlith::table
