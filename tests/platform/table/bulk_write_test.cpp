#include "platform/table/parts_table.h"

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

} // namespace
} // namespace korlith::table
