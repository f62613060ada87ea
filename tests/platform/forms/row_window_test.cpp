/*
 * Checks a window that shows a few lines of a row list, and a scale that converts between a row
 * and its position in that list. The fixture builds a new table for each test and hands out a
 * cursor in key order, which the window or scale is then made from. On long lists the tests count
 * calls made while the scale is built and accept near positions. On short lists they demand exact
 * ones.
 */
#include "platform/forms/row_window.h"

#include "platform/base/text.h"
#include "platform/forms/row_scale.h"
#include "platform/table/engine.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::forms {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr table::TextField KEY{"KEY", 6};
constexpr table::Order BY_KEY{"BYKEY", "KEY"};

class RowWindowTest : public testing::Test {
protected:
    /// Row n has the key that `key` gives for n.
    table::Cursor makeRows(int count, const std::function<int(int)>& key = std::identity()) {
        const auto table = engine.create("C:\\ROWS.DBF", table::Structure({KEY}), {}, table::Sharing::Work);
        // Zeros in front make the order of the text that of the numbers: 10 becomes 000010 and
        // follows 000009.
        for (int number = 1; number <= count; ++number)
            table.append(table.blankRow().set(KEY, padLeft(key(number), KEY.width(), '0')));
        table.addOrder(BY_KEY);
        return table.cursor(BY_KEY);
    }

    test::ScratchHome home;
    // Built from the files of home, so it must stay declared after it.
    table::Engine engine{home.files};
};

TEST_F(RowWindowTest, ScrollingStopsAtBothEndsWithEveryLineFilled) {
    const table::Cursor rows = makeRows(10);
    RowWindow window(rows);
    window.setHeight(3);
    EXPECT_TRUE(window.atStart());

    window.scroll(4);
    EXPECT_THAT(window.lines(), ElementsAre(5, 6, 7));
    EXPECT_FALSE(window.atStart() || window.atEnd());
    // With ten rows and three lines the top can go no further than row 8, so the overshoot is cut
    // off there.
    window.scroll(100);
    EXPECT_THAT(window.lines(), ElementsAre(8, 9, 10));
    EXPECT_TRUE(window.atEnd());
    window.scroll(-100);
    EXPECT_THAT(window.lines(), ElementsAre(1, 2, 3));
}

TEST_F(RowWindowTest, StaysWhereItIsWhenItsRowsAreDeleted) {
    table::Cursor rows = makeRows(10);
    RowWindow window(rows);
    window.setHeight(3);
    window.scrollTo(4);

    rows.goTo(4);
    rows.remove();
    // Row 4 was the top line. Scrolling by nothing fills the lines afresh, and row 5 moves up into
    // its place.
    window.scroll(0);
    EXPECT_THAT(window.lines(), ElementsAre(5, 6, 7));

    for (rows.first(); rows; rows.next())
        rows.remove();
    window.scroll(0);
    EXPECT_THAT(window.lines(), IsEmpty());
}

TEST_F(RowWindowTest, ALongListIsPlacedWithoutReadingIt) {
    constexpr int count = 10'000;
    // 7919 and 10,000 share no factor, so each key from 0 to 9999 occurs once. Row 1 gets 7919 and
    // row 2 gets 5838, which scatters the rows, while a key's number equals its position in the
    // order.
    table::Cursor rows = makeRows(count, [](int number) { return number * 7919 % count; });
    int rowsRead = 0;
    // Passes every row; its real use is to count how many rows are read.
    rows.setFilter([&](const table::Record&) { return ++rowsRead > 0; });

    const RowScale scale(rows);

    EXPECT_LT(rowsRead, count / 10);
    EXPECT_EQ(scale.rowCount(), count);
    for (const int position : {0, 2500, 5000, 9999}) {
        ASSERT_TRUE(rows.goTo(scale.rowAt(position)));
        // The row found may lie up to 1000 places from the one asked for, but the position
        // reported for that row must be right to within 100.
        EXPECT_NEAR(leadingNumber(rows[KEY]), position, count / 10);
        EXPECT_NEAR(scale.positionOf(rows), position, count / 100);
    }
}

TEST_F(RowWindowTest, AShortListIsMeasuredExactlyThoughItsTableIsLong) {
    const table::Cursor all = makeRows(2000);
    // A scope keeps the keys that begin with it: 0001 leaves 000100 to 000199, which is 100 rows.
    // Under 00, every thousandth row leaves only 001000 and 002000.
    const struct {
        const char* scope;
        int everyNth;
        int count;
    } lists[] = {{"", 1, 2000}, {"0001", 1, 100}, {"", 10, 200}, {"00", 1000, 2}};
    for (const auto& [scope, everyNth, count] : lists) {
        table::Cursor rows = all;
        rows.setScope(scope);
        rows.setFilter([&](const table::Record& row) { return leadingNumber(row[KEY]) % everyNth == 0; });
        const RowScale scale(rows);
        EXPECT_EQ(scale.rowCount(), count) << scope << " every " << everyNth;
        if (count < 300) {
            ASSERT_TRUE(rows.goTo(scale.rowAt(count - 1)));
            EXPECT_EQ(scale.positionOf(rows), count - 1);
        }
    }
}

TEST_F(RowWindowTest, AnOrderWhoseKeysCostLookUpsIsPlacedFromItsEntries) {
    constexpr int count = 5000;
    int lookUps = 0;
    engine.registerFunction({"MIRRORED", KEY.width(), [&](const std::string&, const auto& arguments) {
                                 ++lookUps;
                                 return std::string(arguments.at(0).rbegin(), arguments.at(0).rend());
                             }});
    table::Cursor rows = makeRows(count);
    rows.table().addOrder({"MIRRORED", "MIRRORED(KEY)"});
    rows.setOrder({"MIRRORED", "MIRRORED(KEY)"});
    // Calls made while the order was being added don't count, only those the scale makes.
    lookUps = 0;

    const RowScale scale(rows);

    EXPECT_EQ(lookUps, 0);
    EXPECT_EQ(scale.rowCount(), count);
    // A copy walks the whole list to learn each true position, and every 500th is compared with
    // the scale's answer, 50 places either way allowed.
    table::Cursor each = rows;
    int position = 0;
    for (each.first(); each; each.next(), ++position) {
        if (position % 500 == 0) {
            EXPECT_NEAR(scale.positionOf(each), position, count / 100) << each[KEY];
        }
    }
}

} // namespace
} // namespace korlith::forms
