#include "platform/table/parts_table.h"

#include <map>
#include <random>

namespace korlith::table {
namespace {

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
    std::multiset<std::pair<std::string, RowNumber>> expected, walked;
    for (const auto& [number, filed] : codes)
        expected.emplace(filed, number);
    for (const Cursor& row : otherEngine.open(partsPath).rows(BYCODE))
        walked.emplace(row.trimmed(CODE), row.rowNumber());
    EXPECT_EQ(walked, expected);
}

/// A change of many keys under one lock files them leaf by leaf in the order of the file. Here the order's
/// pages lie in no order of the file (its rows were added one at a time, in no order of their keys), the
/// cache holds a few dozen blocks, and the keys move next door, to the far end and out of whole leaves:
/// every row must end up under its new key, as another workstation finds them.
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
    std::multiset<std::pair<std::string, RowNumber>> expected, walked, walkedByTitle;
    for (const auto& [number, code] : codes)
        expected.emplace(code, number);
    const Table seen = otherEngine.open(partsPath);
    for (const Cursor& row : seen.rows(BYCODE))
        walked.emplace(row.trimmed(CODE), row.rowNumber());
    for (const Cursor& row : seen.rows(BYTITLE))
        walkedByTitle.emplace(row.trimmed(CODE), row.rowNumber());
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(walkedByTitle, expected);
}

/// The branch pages kept aside for a large change serve the next change only while nobody else has written:
/// here another workstation moves every key in between, which frees and rewrites the pages that were kept.
TEST_F(TableTest, BranchesKeptForALargeChangeAreNotTrustedOnceAnotherWorkstationHasWritten) {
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
    std::multiset<std::pair<std::string, RowNumber>> expected, walked;
    for (const auto& [number, code] : codes)
        expected.emplace(code, number);
    for (const Cursor& row : otherEngine.open(partsPath).rows(BYCODE))
        walked.emplace(row.trimmed(CODE), row.rowNumber());
    EXPECT_EQ(walked, expected);
}

} // namespace
} // namespace korlith::table
