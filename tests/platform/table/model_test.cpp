/*
 * Checks a table against a model kept in memory: random appends, updates, deletions and recalls go
 * to one table file through two engines and, alongside, into a vector of rows and a sorted set of
 * keys for each order. Seeks and a long-lived cursor are compared with those sets after each step,
 * and whole walks in both directions at the end of a run. Packing renumbers the rows, so the model
 * is rebuilt and the tables are opened anew before the next run. A separate test drives the trees
 * with long keys that rise, fall and finally all become blank.
 */
#include "platform/table/parts_table.h"

#include <random>

namespace korlith::table {
namespace {

// The position here is also the index into live_. The order without keys must stay first, because
// seek draws from position 1 upwards.
constexpr Order orders[] = {storedOrder, BYCODE, BYTITLE, BYSTATE, LONGEST};

struct Part {
    std::string code, title, notes;
    int64_t copies = 0;
    Date made;
    bool issued = false;
    bool deleted = false;

    // Compares texts with their blanks and the deletion mark too, so a model part must hold its
    // texts as the table returns them.
    bool operator==(const Part&) const = default;

    // Builds the key independently of the table's own expressions, so that a wrong key there shows
    // up as a difference.
    std::string key(const Order& order) const {
        if (order.name == "BYCODE")
            return code;
        if (order.name == "BYTITLE")
            return upper(title) + code;
        // Only two characters of the code go in, so different rows can share a key and their row
        // numbers must decide the sequence.
        if (order.name == "BYSTATE")
            return (issued ? "Y" : "N") + made.key() + padLeft(copies, 4) + code.substr(0, 2);
        return order.name.empty() ? "" : code + title + title + title.substr(0, 32);
    }

    void writeTo(Row& row) const {
        row.set(CODE, code).set(TITLE, title).set(NOTES, notes);
        row.set(COPIES, copies).set(MADE, made).set(ISSUED, issued);
    }
};

// The values are matched to the members by position, so this list must follow the order of
// declaration in Part.
Part partAt(const Cursor& row) {
    return {row[CODE], row[TITLE], row[NOTES], row[COPIES], row[MADE], row[ISSUED], row.isDeleted()};
}

using Place = std::pair<std::string, RowNumber>;

/// Does the same random things to a table, through two engines, and to a vector.
class Exercise {
public:
    Exercise(os::FileSystem& files, unsigned seed, size_t cacheBytes)
        : random_(seed), engines_{Engine(files, {cacheBytes}), Engine(files, {cacheBytes})} {
        createParts(engines_[0], Sharing::Exclusive).addOrder(LONGEST);
        openBoth();
    }

    // Stops at the first failure, since an ASSERT leaves only the helper it stands in and the
    // model may then no longer match the table. About one step in twenty makes 0 to 39 changes
    // under one lock, which ends before the other engine may be asked.
    void run(int steps) {
        for (int step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
            const Table& table = tables_[below(2)];
            if (below(20) == 0) {
                const WriteLock lock(table);
                for (size_t count = below(40); count > 0; --count)
                    change(table);
                seek(table);
                // Every tree must stay sound, not merely answer the seeks that happen to be tried.
                EXPECT_THAT(table.verify(), testing::IsEmpty());
            } else {
                change(table);
            }
            seek(tables_[below(2)]);
            stepWalker();
        }
        compareWhole();
    }

    void pack() {
        // The cursor and both tables are let go first, because packing opens the table
        // exclusively.
        walker_.reset();
        tables_[0] = tables_[1] = {};
        engines_[1].open(partsPath, Sharing::Exclusive).pack();
        // Surviving rows close up: if row 2 of four is deleted, rows 3 and 4 become 2 and 3. Every
        // place in the sets is therefore numbered again.
        std::erase_if(parts_, [](const Part& part) { return part.deleted; });
        for (size_t order = 0; order < std::size(orders); ++order) {
            live_[order].clear();
            for (RowNumber row = 1; row <= parts_.size(); ++row)
                live_[order].emplace(parts_[row - 1].key(orders[order]), row);
        }
        openBoth();
    }

private:
    // Gives 0 to limit - 1; limit must not be 0.
    size_t below(size_t limit) { return random_() % limit; }

    /// Few letters, so that keys repeat and share their beginnings; some sort before the blank.
    std::string text(size_t longest) {
        std::string text(below(longest + 1), ' ');
        for (char& letter : text)
            letter = "AAAb \t\xE9\xFF"[below(8)];
        return text;
    }

    Part randomPart() {
        // Code and title are padded to their field widths, since that is how they are compared
        // when read back. The memo is empty about half the time and now and then up to 5000
        // characters long.
        return {.code = CODE.padded(text(5)),
                .title = TITLE.padded(text(below(4) == 0 ? 100 : 6)),
                .notes = text(below(10) == 0 ? 5000 : below(2) * 70),
                .copies = static_cast<int64_t>(below(5)) - 1,
                .made = Date(2020, 1, static_cast<int>(below(3))),
                .issued = below(2) == 0};
    }

    void openBoth() {
        for (const int side : {0, 1})
            tables_[side] = engines_[side].open(partsPath);
    }

    // Row numbers start at 1 and may exceed the present count by one. The old key must be erased
    // before the part is replaced, as it is computed from the old values; for a new row that
    // erasure finds nothing. Deleted rows stay in parts_ but have no place in live_.
    void put(RowNumber row, const Part& part) {
        parts_.resize(std::max<size_t>(parts_.size(), row), part);
        for (size_t order = 0; order < std::size(orders); ++order) {
            live_[order].erase({parts_[row - 1].key(orders[order]), row});
            if (!part.deleted)
                live_[order].emplace(part.key(orders[order]), row);
        }
        parts_[row - 1] = part;
    }

    void change(const Table& table) {
        Part part = randomPart();
        if (parts_.empty() || below(5) < 2) {
            Row row = table.blankRow();
            part.writeTo(row);
            ASSERT_EQ(table.append(row), parts_.size() + 1);
            return put(parts_.size() + 1, part);
        }
        const RowNumber number = 1 + below(parts_.size());
        // The cursor may stand in an order whose key the update changes; it must still be on the
        // same row when it is compared below.
        Cursor cursor = table.cursor(orders[below(std::size(orders))]);
        cursor.showDeleted(true);
        ASSERT_TRUE(cursor.goTo(number));
        if (cursor.isDeleted() || below(4) == 0) {
            // Deleting and recalling leave the values alone, so the random part is dropped for the
            // one in the model.
            part = parts_[number - 1];
            part.deleted ? cursor.recall() : cursor.remove();
            part.deleted = !part.deleted;
        } else {
            cursor.update([&](Row& row) { part.writeTo(row); });
        }
        put(number, part);
        EXPECT_EQ(partAt(cursor), part);
    }

    void seek(const Table& table) {
        const size_t order = 1 + below(std::size(orders) - 1);
        const std::string prefix = randomPart().key(orders[order]).substr(0, below(14));
        const std::set<Place>& live = live_[order];
        // Row 0 sorts before any real row of an equal key, so near is the first key not below the
        // prefix, and end the first beyond those that begin with it. With keys "AAb" and "Ab", the
        // prefix "AB" puts both at "Ab": seekNear stops there, while find and findLast give 0.
        const auto near = live.lower_bound({prefix, 0});
        const auto end = live.lower_bound({prefix + std::string(250, '\xFF'), 0});
        Cursor cursor = table.cursor(orders[order]);
        cursor.seekNear(prefix);
        EXPECT_EQ(cursor.rowNumber(), near == live.end() ? 0 : near->second);
        EXPECT_EQ(table.find(orders[order], prefix).rowNumber(), near == end ? 0 : near->second);
        EXPECT_EQ(table.findLast(orders[order], prefix).rowNumber(),
                  near == end ? 0 : std::prev(end)->second);
    }

    /// A cursor that lives through the changes must step from where its row stood.
    void stepWalker() {
        if (!walker_ || !walker_->onRow()) {
            walkerOrder_ = below(std::size(orders));
            walker_ = tables_[0].cursor(orders[walkerOrder_]);
            walker_->goTo(1 + below(parts_.size()));
            return;
        }
        const std::set<Place>& live = live_[walkerOrder_];
        // The row may have been changed or deleted since, so this place need not be in the set;
        // the bounds still find its neighbours.
        const Place place{walker_->key(), walker_->rowNumber()};
        if (below(2) == 0) {
            const auto next = live.upper_bound(place);
            walker_->next();
            EXPECT_EQ(walker_->rowNumber(), next == live.end() ? 0 : next->second);
        } else {
            const auto same = live.lower_bound(place);
            walker_->previous();
            EXPECT_EQ(walker_->rowNumber(), same == live.begin() ? 0 : std::prev(same)->second);
        }
    }

    void compareWhole() {
        EXPECT_THAT(tables_[0].verify(), testing::IsEmpty());
        for (size_t order = 0; order < std::size(orders); ++order) {
            std::vector<Place> forwards, backwards;
            // One engine walks forwards and the other backwards, so agreement also shows that each
            // sees the other's changes.
            for (const Cursor& row : tables_[1].rows(orders[order])) {
                forwards.emplace_back(row.key(), row.rowNumber());
                ASSERT_EQ(partAt(row), parts_[row.rowNumber() - 1]);
            }
            for (Cursor row = tables_[0].findLast(orders[order]); row; row.previous())
                backwards.emplace_back(row.key(), row.rowNumber());
            EXPECT_TRUE(std::ranges::equal(forwards, live_[order])) << orders[order].name;
            EXPECT_TRUE(std::equal(backwards.rbegin(), backwards.rend(), forwards.begin(), forwards.end()));

            // Deleted rows shown, and a filter, in the same walk.
            std::vector<RowNumber> filtered, expected;
            Cursor walk = tables_[1].cursor(orders[order]);
            walk.showDeleted(true);
            walk.setFilter([](const Record& row) { return row[ISSUED]; });
            for (bool found = walk.first(); found; found = walk.next())
                filtered.push_back(walk.rowNumber());
            // live_ lacks the deleted rows, so the expected walk is built from parts_ and sorted
            // by key, then by row number.
            std::vector<Place> all;
            for (RowNumber row = 1; row <= parts_.size(); ++row) {
                if (parts_[row - 1].issued)
                    all.emplace_back(parts_[row - 1].key(orders[order]), row);
            }
            std::ranges::sort(all);
            for (const Place& place : all)
                expected.push_back(place.second);
            EXPECT_EQ(filtered, expected) << orders[order].name;
        }
    }

    std::mt19937 random_;
    // Members are destroyed in reverse order, so the cursor goes before the tables and the tables
    // before their engines.
    Engine engines_[2];
    Table tables_[2];
    std::optional<Cursor> walker_;
    size_t walkerOrder_ = 0;
    std::vector<Part> parts_;
    std::set<Place> live_[std::size(orders)];
};

TEST(TableModel, RandomOperationsAgreeWithAVector) {
    for (const size_t cacheBytes : {0, 64 << 20}) {
        SCOPED_TRACE(cacheBytes);
        test::ScratchHome home;
        // The seed differs with the cache size, so the two passes also run different sequences,
        // each repeatable.
        Exercise exercise(home.files, 1 + cacheBytes, cacheBytes);
        exercise.run(30);
        exercise.run(900);
        exercise.pack();
        exercise.run(400);
    }
}

TEST_F(TableTest, TreesStaySoundWhenKeysRiseFallAndAllMoveAway) {
    const Table parts = createParts(engine, Sharing::Work);
    parts.addOrder(LONGEST);
    const auto title = [](int number) { return padLeft(number, 6, '0') + std::string(94, 'x'); };
    for (int number = 0; number < 1500; ++number) {
        // Each round adds one key below all the others, one in the middle and one at the end, so
        // the trees grow in three places at once.
        for (const int key : {100000 - number, 200000 + number, 900000 + number})
            parts.append(parts.blankRow().set(TITLE, title(key)));
    }
    EXPECT_THAT(parts.verify(), testing::IsEmpty());

    for (Cursor& row : parts.rows())
        row.set(TITLE, "");
    EXPECT_THAT(parts.verify(), testing::IsEmpty());
    // The codes were never set, so by now all 4500 keys are equal and the highest row number comes
    // last.
    EXPECT_EQ(parts.findLast(BYTITLE).rowNumber(), 4500);
}

} // namespace
} // namespace korlith::table
