/*
 * Checks what the files hold after rows and keys far apart have changed under one write lock.
 * First, two engines change alternating parts while one still caches the old blocks, and a third
 * engine reads the result. Then a reader looks parts up while a writer renames twenty of them 400
 * times. The last case changes keys that a registered function makes from a second table. The row
 * checks rely on codeOf, whose codes sort as their numbers do.
 */
#include "platform/table/parts_table.h"

#include "support/child_process.h"

#include <map>
#include <random>

// Changes a few blocks apart written in one piece, with the blocks between them as they stand.

namespace korlith::table {
namespace {

using testing::IsEmpty;

// Five digits make the codes sort as the numbers do: 50 gives P00050, which comes before P00100.
// Callers swap the leading letter with substr(1), which keeps the digits.
std::string codeOf(int number) {
    return "P" + padLeft(std::to_string(number), 5, '0');
}

/// Some 2,000 parts, about 65 blocks of rows.
void addManyParts(const Table& parts) {
    const WriteLock lock(parts);
    for (int number = 0; number < 2000; ++number)
        addPart(parts, codeOf(number));
}

TEST_F(TableTest, BlocksBetweenChangesAreWrittenAsAnotherWorkstationLeftThem) {
    const Table parts = createParts(engine);
    addManyParts(parts);
    // Every block of rows and of pages is in this workstation's cache.
    EXPECT_THAT(parts.verify(), IsEmpty());
    for (const Cursor& part : parts.rows(BYCODE))
        (void)part.trimmed(TITLE);

    // Another workstation changes rows and keys that lie between the ones this one changes next.
    {
        const Table theirs = otherEngine.open(partsPath);
        const WriteLock lock(theirs);
        for (int number = 100; number < 2000; number += 200) {
            // Parts 150, 350 and so on to 1950. With some 31 rows to a block, fifty rows are more
            // than a block, so part 150 lies apart from parts 100 and 200, which the other loop
            // changes.
            Cursor part = theirs.find(BYCODE, codeOf(number + 50));
            part.set(TITLE, "Theirs " + codeOf(number + 50));
            part.set(CODE, "T" + codeOf(number + 50).substr(1));
        }
    }
    {
        const WriteLock lock(parts);
        for (int number = 0; number < 2000; number += 100) {
            Cursor part = parts.find(BYCODE, codeOf(number));
            part.set(TITLE, "Ours " + codeOf(number));
            part.set(CODE, "O" + codeOf(number).substr(1));
        }
    }

    Engine third(home.files);
    const Table seen = third.open(partsPath);
    EXPECT_THAT(seen.verify(), IsEmpty());
    std::map<std::string, std::string> titles;
    for (const Cursor& part : seen.rows(BYCODE))
        titles[part.trimmed(CODE)] = part.trimmed(TITLE);
    // A row missing from the order, or two rows with one code, makes the map smaller than 2,000.
    // The count comes before the look-ups because operator[] adds an entry for a code it lacks.
    EXPECT_EQ(titles.size(), 2000U);
    for (int number = 0; number < 2000; number += 100) {
        const std::string code = codeOf(number), theirs = codeOf(number + 50);
        if (number % 200 == 100) {
            EXPECT_EQ(titles["T" + theirs.substr(1)], "Theirs " + theirs);
        }
        EXPECT_EQ(titles["O" + code.substr(1)], "Ours " + code);
        EXPECT_EQ(titles[codeOf(number + 2)], "Title of " + codeOf(number + 2));
    }
}

TEST_F(TableTest, AReaderElsewhereFindsEachRowUnderItsKeyWhileRowsApartChange) {
    {
        const Table parts = createParts(engine);
        addManyParts(parts);
    }
    const auto codeIn = [](char round, int number) {
        return std::string(1, round) + codeOf(number).substr(1);
    };
    test::ChildProcess reader([&] {
        Engine own(home.files, {.cacheBytes = 0});
        const Table parts = own.open(partsPath);
        std::mt19937 random(3);
        for (int look = 0; look < 20000 && !testing::Test::HasFailure(); ++look) {
            const int number = static_cast<int>(random() % 20) * 100;
            for (const char round : {'A', 'B'}) {
                const Cursor found = parts.find(BYCODE, codeIn(round, number));
                // A look may find neither key, as before the first round is written, and the
                // writer may come between the looks for A and B. What must hold is that a row
                // found under a round's key has that round's title.
                if (found) {
                    ASSERT_EQ(found.trimmed(TITLE), "Round " + std::string(1, round)) << number;
                }
            }
        }
    });
    {
        const Table parts = engine.open(partsPath);
        for (int round = 0; round < 400; ++round) {
            // Round 0 takes P to A, round 1 takes A to B, round 2 takes B to A: each looks for the
            // letter that the round before it wrote.
            const char from = round == 0 ? 'P' : "AB"[(round + 1) % 2], to = "AB"[round % 2];
            const WriteLock lock(parts);
            for (int number = 0; number < 2000; number += 100) {
                Cursor part = parts.find(BYCODE, codeIn(from, number));
                ASSERT_TRUE(part.onRow());
                part.update([&](Row& row) {
                    row.set(CODE, codeIn(to, number)).set(TITLE, "Round " + std::string(1, to));
                });
            }
        }
    }
    EXPECT_EQ(reader.wait(), 0);
    EXPECT_THAT(engine.open(partsPath).verify(), IsEmpty());
}

TEST_F(TableTest, FunctionKeysChangedTwiceUnderOneLockEndUpUnderTheLastKey) {
    static constexpr TextField NOTE{"NOTE", 3};
    static constexpr Order BYNOTE{"BYNOTE", "NOTEOF(CODE)+CODE"};
    for (Engine* each : {&engine, &otherEngine}) {
        // Each engine gets a function of its own, because the function opens NOTES through the
        // engine it captured. Keys of BYNOTE thus depend on another table: a changed note alters a
        // part's key while the part's row stays as it is.
        each->registerFunction({"NOTEOF", 3, [each](const std::string& folder, const auto& arguments) {
                                    const Table notes = each->open(folder + "NOTES.DBF");
                                    return notes.find({"BYCODE", "CODE"}, arguments.at(0))[NOTE];
                                }});
    }
    const Table notes =
        engine.create("C:\\NOTES.DBF", Structure({CODE, NOTE}), {{"BYCODE", "CODE"}}, Sharing::Shared);
    {
        const Table alone = createParts(engine, Sharing::Exclusive);
        alone.addOrder(BYNOTE);
    }
    const Table parts = engine.open(partsPath);
    {
        const WriteLock lock({notes, parts});
        for (int number = 0; number < 600; ++number) {
            // The note goes in before its part, so that NOTEOF can find it when the part's key is
            // made.
            notes.append(notes.blankRow().set(CODE, codeOf(number)).set(NOTE, std::to_string(number % 7)));
            addPart(parts, codeOf(number));
        }
    }
    {
        const WriteLock lock({notes, parts});
        for (int number = 0; number < 600; number += 2) {
            // The function answers otherwise for the part, which is then written twice.
            notes.find({"BYCODE", "CODE"}, codeOf(number)).set(NOTE, "x");
            Cursor part = parts.find(BYCODE, codeOf(number));
            part.set(TITLE, "Retitled");
            // Part 2 gets only a title, part 4 ends as Q00004, and part 8 becomes Q00008 and then
            // P00008 again, so its code ends as it began though its note has changed.
            if (number % 4 == 0)
                part.set(CODE, "Q" + codeOf(number).substr(1));
            if (number % 8 == 0)
                part.set(CODE, codeOf(number));
        }
        for (int number = 0; number < 50; ++number) {
            const RowNumber added = addPart(parts, "N" + codeOf(number).substr(1));
            Cursor part = parts.cursor();
            part.goTo(added);
            part.set(CODE, codeOf(number + 1000));
        }
    }
    EXPECT_THAT(parts.verify(), IsEmpty());
    EXPECT_THAT(otherEngine.open(partsPath).verify(), IsEmpty());
    EXPECT_EQ(codesOf(otherEngine.open(partsPath).rows(BYNOTE)).size(), 650U);
}

} // namespace
} // namespace korlith::table
