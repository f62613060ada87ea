/*
 * Checks that rows keep their values and are found again: what one engine writes, another reads
 * back from the same files, while cursors walk, seek, edit and delete in stored order or through
 * an index. The fixtures fill their tables in SetUp, and the tests count on the row numbers and
 * keys that come of it. Many cases compare a whole walk as a list of row numbers, so a row that is
 * skipped, repeated or misplaced shows. Several refused writes are judged by their message and by
 * what the table holds afterwards.
 */
#include "platform/table/container.h"
#include "platform/table/parts_table.h"

namespace korlith::table {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr PictureField LOGO{"LOGO"};

// The walk starts with first(), so where the cursor stood before does not matter. Its order,
// scope, filter and view of deleted rows decide what is listed, and a walk without rows gives an
// empty list.
std::vector<RowNumber> numbersOf(Cursor cursor) {
    std::vector<RowNumber> numbers;
    for (bool found = cursor.first(); found; found = cursor.next())
        numbers.push_back(cursor.rowNumber());
    return numbers;
}

std::vector<RowNumber> backwardsOf(Cursor cursor) {
    std::vector<RowNumber> numbers;
    for (bool found = cursor.last(); found; found = cursor.previous())
        numbers.push_back(cursor.rowNumber());
    return numbers;
}

TEST_F(TableTest, EveryKindOfFieldKeepsItsValueAcrossOpenings) {
    const Structure structure({CODE, COPIES, MADE, ISSUED, NOTES, LOGO});
    // The length is given because the text holds a zero byte. Twelve takes in the literal's
    // closing zero as well, so the picture also ends in a zero that has to survive.
    const std::string picture("BM\0\1\2\xFF\x1A end", 12);
    // Longer than 65535, so a length kept in 16 bits could not hold it.
    const std::string longNotes(70000, 'n');
    {
        const Table table = engine.create("C:\\KINDS.DBF", structure);
        table.append(table.blankRow()
                         .set(CODE, "A\xE9\tb")
                         .set(COPIES, -999)
                         .set(MADE, Date(2026, 2, 28))
                         .set(ISSUED, true)
                         .set(NOTES, longNotes)
                         .set(LOGO, picture));
        // Text that is too long is cut to the eight places of CODE without an error, unlike a
        // number. 9999 is the largest number that COPIES takes, and -999 above the smallest, as
        // the sign needs a place.
        table.append(table.blankRow().set(CODE, "much longer than eight").set(COPIES, 9999));
        table.append(table.blankRow());
    }
    // The block above has let go of the first table, and this engine did not write the rows, so
    // the values below come from the files.
    const Table table = otherEngine.open("C:\\KINDS.DBF");
    Cursor row = table.cursor();
    ASSERT_TRUE(row.first());
    EXPECT_EQ(row[CODE], "A\xE9\tb    ");
    EXPECT_EQ(row[COPIES], -999);
    EXPECT_EQ(row[MADE], Date(2026, 2, 28));
    EXPECT_TRUE(row[ISSUED]);
    EXPECT_EQ(row[NOTES], longNotes);
    EXPECT_EQ(row[LOGO], picture);
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row[CODE], "much lon");
    EXPECT_EQ(row[COPIES], 9999);
    ASSERT_TRUE(row.next());
    // A blank row reads as spaces in a text field of fixed width, but as an empty string in a memo
    // or picture.
    EXPECT_EQ(row[CODE], std::string(8, ' '));
    EXPECT_EQ(row[COPIES], 0);
    EXPECT_TRUE(row[MADE].empty());
    EXPECT_FALSE(row[ISSUED]);
    EXPECT_EQ(row[NOTES], "");
    EXPECT_EQ(row[LOGO], "");
}

TEST_F(TableTest, ANumberThatDoesNotFitIsAnErrorAndChangesNothing) {
    const Table parts = createParts(engine);
    addPart(parts, "A");
    // The first two are one step beyond 9999 and -999. The third, cut to 32 bits, would be 0 and
    // seem to fit.
    for (const int64_t number : {int64_t{10000}, int64_t{-1000}, int64_t{1} << 40}) {
        SCOPED_TRACE(number);
        Row row = parts.blankRow();
        EXPECT_THAT(failureOf([&] { row.set(COPIES, number); }), HasSubstr("does not fit"));
        Cursor part = parts.find(BYCODE, "A");
        EXPECT_THAT(failureOf([&] { part.set(COPIES, number); }), HasSubstr("does not fit"));
        // The cursor still reads the 0 that the row was added with, so the refused number did not
        // stay behind in it.
        EXPECT_EQ(part[COPIES], 0);
    }
    // Nor may a wider number from another table be cut on the way in.
    const NumberField wide{"COPIES", 8};
    // The field has the same name in both tables but eight places here, so 123456 is valid in the
    // source and too wide for the four places in parts.
    const Table source = engine.create("C:\\WIDE.DBF", Structure({CODE, wide}));
    source.append(source.blankRow().set(CODE, "B").set(wide, 123456));
    EXPECT_THAT(failureOf([&] { parts.appendFrom(source); }), HasSubstr("does not fit"));
    // The row with code B must not remain half copied: only A is left.
    EXPECT_EQ(parts.rowCount(), 1);
    EXPECT_THAT(parts.verify(), IsEmpty());
}

/// Rows 1 to 6, with equal codes, one deleted and one issued.
class WalkTest : public TableTest {
protected:
    // By code the rows stand as 2 and 5 (A), 1, 4 and 6 (B), 3 (C). Row 4 is deleted and row 5 is
    // issued, and the expected lists of the tests below follow from this.
    void SetUp() override {
        for (const char* code : {"B", "A", "C", "B", "A", "B"})
            addPart(parts, code);
        Cursor fourth = parts.cursor();
        fourth.goTo(4);
        fourth.remove();
        Cursor fifth = parts.cursor();
        fifth.goTo(5);
        fifth.set(ISSUED, true);
    }

    // Created while the fixture is constructed, after the members of the base class, so it is
    // ready when SetUp adds the rows.
    Table parts = createParts(engine);
};

TEST_F(WalkTest, WalksGoBothWaysWithEqualKeysInStoredOrder) {
    struct Case {
        Order order;
        bool showDeleted;
        Filter filter;
        std::string scope;
        std::vector<RowNumber> rows;
    };
    const Filter issued = [](const Record& row) { return row[ISSUED]; };
    // Equal keys follow their row numbers, so row 4, when shown, comes between 1 and 6. A scope
    // keeps the keys that begin with it, and with "D" there are none, so both walks are empty.
    const std::vector<Case> cases = {
        {storedOrder, false, {}, "", {1, 2, 3, 5, 6}},
        {storedOrder, true, {}, "", {1, 2, 3, 4, 5, 6}},
        {BYCODE, false, {}, "", {2, 5, 1, 6, 3}},
        {BYCODE, true, {}, "", {2, 5, 1, 4, 6, 3}},
        {BYCODE, true, {}, "B", {1, 4, 6}},
        {BYCODE, false, issued, "", {5}},
        {BYCODE, false, [](const Record& row) { return row.trimmed(CODE) != "A"; }, "", {1, 6, 3}},
        {BYCODE, false, {}, "D", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.order.name) + " scope " + test.scope);
        Cursor cursor = parts.cursor(test.order);
        cursor.showDeleted(test.showDeleted);
        cursor.setFilter(test.filter);
        cursor.setScope(test.scope);
        EXPECT_EQ(numbersOf(cursor), test.rows);
        std::vector<RowNumber> backwards(test.rows.rbegin(), test.rows.rend());
        EXPECT_EQ(backwardsOf(cursor), backwards);

        // Off either end, a step the other way comes back.
        if (!test.rows.empty()) {
            // With scope "B" the last row is 6. The step beyond it fails although row 3 follows in
            // the index, the cursor then reads as a blank row, and the step back gives 6 again and
            // not 4.
            cursor.last();
            EXPECT_FALSE(cursor.next());
            EXPECT_FALSE(cursor.onRow());
            EXPECT_EQ(cursor[CODE], std::string(8, ' '));
            EXPECT_TRUE(cursor.previous());
            EXPECT_EQ(cursor.rowNumber(), test.rows.back());
            cursor.first();
            EXPECT_FALSE(cursor.previous());
            EXPECT_TRUE(cursor.next());
            EXPECT_EQ(cursor.rowNumber(), test.rows.front());
        }
    }
}

TEST_F(WalkTest, GoToFindsOnlyRowsThatTheCursorSees) {
    Cursor cursor = parts.cursor(BYCODE);
    EXPECT_TRUE(cursor.goTo(6));
    // goTo also finds the row's place in the order: after row 6 (B) comes row 3 (C).
    EXPECT_TRUE(cursor.next());
    EXPECT_EQ(cursor.rowNumber(), 3);
    // Row 4 is deleted and hidden, while 0 and 7 lie on either side of the numbers 1 to 6.
    EXPECT_FALSE(cursor.goTo(4));
    EXPECT_FALSE(cursor.goTo(0));
    EXPECT_FALSE(cursor.goTo(7));
    cursor.showDeleted(true);
    EXPECT_TRUE(cursor.goTo(4));
    EXPECT_TRUE(cursor.isDeleted());
    cursor.setFilter([](const Record& row) { return row[ISSUED]; });
    EXPECT_FALSE(cursor.goTo(1));
}

TEST_F(WalkTest, SeeksFindPrefixesExactKeysAndNearKeys) {
    struct Case {
        const char* how;
        std::string key;
        RowNumber row;
    };
    // Row 0 stands for a seek that finds nothing. An exact key is compared as if filled up with
    // spaces, so "C " finds row 3 but "" finds no blank code. A near seek takes the first key that
    // is not smaller: "AZ" gives the first B, and "C!" gives nothing, because "!" sorts after the
    // space that follows the stored C.
    const std::vector<Case> cases = {
        {"prefix", "B", 1},       {"prefix", "", 2},  {"prefix", "BB", 0}, {"prefix", "D", 0},
        {"last", "B", 6},         {"last", "", 3},    {"last", "AB", 0},   {"exact", "B", 1},
        {"exact", "B       ", 1}, {"exact", "C ", 3}, {"exact", "", 0},    {"near", "AZ", 1},
        {"near", "A", 2},         {"near", "C!", 0},  {"near", "", 2},     {"near", "Bb", 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.how) + " '" + test.key + "'");
        Cursor cursor = parts.cursor(BYCODE);
        const std::string how = test.how;
        const bool found = how == "prefix"  ? cursor.seek(test.key)
                           : how == "last"  ? cursor.seekLast(test.key)
                           : how == "exact" ? cursor.seekExact(test.key)
                                            : cursor.seekNear(test.key);
        EXPECT_EQ(found, test.row != 0);
        EXPECT_EQ(cursor.rowNumber(), test.row);
    }
    // A seek that fails leaves the cursor past the last row, from where a step back reaches the last.
    Cursor cursor = parts.cursor(BYCODE);
    EXPECT_FALSE(cursor.seekNear("Z"));
    EXPECT_TRUE(cursor.previous());
    EXPECT_EQ(cursor.rowNumber(), 3);
    EXPECT_THAT(failureOf([&] { parts.cursor().seek("B"); }), HasSubstr("without an index order"));
    EXPECT_THAT(failureOf([&] { parts.cursor({"NOSUCH", ""}); }), HasSubstr("has no index order NOSUCH"));
}

TEST_F(WalkTest, DeleteAndRecallReachEveryCursorAndOtherEngines) {
    const Table seen = otherEngine.open(partsPath);
    Cursor mine = parts.find(BYCODE, "C");
    Cursor theirs = seen.find(BYCODE, "C");
    mine.remove();
    // The cursor that deletes stays on its row, though a new walk that hides deleted rows passes
    // over it.
    EXPECT_TRUE(mine.onRow());
    EXPECT_TRUE(mine.isDeleted());
    // This cursor hides deleted rows, so rereading finds its row gone, and a write through it
    // throws RowGone instead of changing a deleted row.
    EXPECT_FALSE(theirs.reread());
    EXPECT_EQ(numbersOf(seen.cursor(BYCODE)), (std::vector<RowNumber>{2, 5, 1, 6}));
    EXPECT_THROW(theirs.set(CODE, "X"), RowGone);

    Cursor other = seen.cursor();
    // Row 3 is deleted by now, and goTo would not find it without this.
    other.showDeleted(true);
    ASSERT_TRUE(other.goTo(3));
    other.recall();
    EXPECT_TRUE(mine.reread());
    EXPECT_FALSE(mine.isDeleted());
    EXPECT_EQ(numbersOf(parts.cursor(BYCODE)), (std::vector<RowNumber>{2, 5, 1, 6, 3}));
    EXPECT_THAT(parts.verify(), IsEmpty());
}

TEST_F(WalkTest, ACursorStepsOnFromWhereItsRowStoodAfterTheKeyChanges) {
    Cursor walker = parts.find(BYCODE, "B");
    ASSERT_EQ(walker.rowNumber(), 1);
    // The keys now run A (2, 5), B (4, 6), C (3), Z (1), with row 4 hidden. The cursor goes on
    // from its old key and not from Z, where the walk would end at once.
    walker.set(CODE, "Z");
    // The walk goes on among the B's; the row itself is met again at its new place.
    std::vector<RowNumber> rest;
    while (walker.next())
        rest.push_back(walker.rowNumber());
    EXPECT_THAT(rest, ElementsAre(6, 3, 1));
    EXPECT_TRUE(walker.previous());
    EXPECT_EQ(walker.rowNumber(), 1);
    EXPECT_TRUE(walker.previous());
    EXPECT_EQ(walker.rowNumber(), 3);
}

/// Each part's key in the order BYNOTE begins with what the function reads from another table.
class FunctionKeyTest : public TableTest {
protected:
    static constexpr TextField NOTE{"NOTE", 3};
    static constexpr Order BYNOTE{"BYNOTE", "NOTEOF(CODE)+CODE"};

    void SetUp() override {
        for (Engine* each : {&engine, &otherEngine}) {
            // Each engine gets its own function, which opens the notes through that same engine.
            // The pointer is captured by value, as the loop variable is gone when the function is
            // called.
            each->registerFunction({"NOTEOF", 3, [each](const std::string& folder, const auto& arguments) {
                                        const Table notes = each->open(folder + "NOTES.DBF");
                                        return notes.find({"BYCODE", "CODE"}, arguments.at(0))[NOTE];
                                    }});
        }
        // Shared, because the function opens the same table again while this one stays open.
        notes =
            engine.create("C:\\NOTES.DBF", Structure({CODE, NOTE}), {{"BYCODE", "CODE"}}, Sharing::Shared);
        // The notes sort against the codes, so an order that ignored the function would give A, B,
        // C instead of B, C, A.
        for (const auto& [code, note] : {std::pair{"A", "zzz"}, {"B", "aaa"}, {"C", "mmm"}})
            notes.append(notes.blankRow().set(CODE, code).set(NOTE, note));
        parts = createParts(engine, Sharing::Exclusive);
        parts.addOrder(BYNOTE);
        for (const char* code : {"A", "B", "C"})
            addPart(parts, code);
    }

    std::vector<std::string> byNote() const { return codesOf(parts.rows(BYNOTE)); }

    Table notes, parts;
};

TEST_F(FunctionKeyTest, KeysFollowTheFunctionWhenTheRowIsWrittenOrTheOrderRebuilt) {
    EXPECT_THAT(byNote(), ElementsAre("B", "C", "A"));
    EXPECT_THAT(parts.verify(), IsEmpty());

    notes.find({"BYCODE", "CODE"}, "A").set(NOTE, "\x01");
    // The function now answers otherwise, but the row stays where it was filed, and the check says so.
    EXPECT_THAT(byNote(), ElementsAre("B", "C", "A"));
    EXPECT_THAT(parts.verify(), ElementsAre(HasSubstr("wrong key")));
    EXPECT_TRUE(parts.find(BYNOTE, "zzzA").onRow());

    Cursor a = parts.find(BYCODE, "A");
    // TITLE is no part of the key, yet writing the row works its keys out again, and A moves to
    // the front with its new note.
    a.set(TITLE, "Written again");
    EXPECT_THAT(byNote(), ElementsAre("A", "B", "C"));
    EXPECT_THAT(parts.verify(), IsEmpty());

    notes.find({"BYCODE", "CODE"}, "C").set(NOTE, "\x02");
    parts.reindex();
    EXPECT_THAT(byNote(), ElementsAre("A", "C", "B"));
    EXPECT_THAT(parts.verify(), IsEmpty());

    Cursor b = parts.find(BYCODE, "B");
    // rekey runs the change and files the row anew under the key that results. The second \x01
    // sorts before the space that fills up A's note, so B comes before A.
    b.rekey([&] { notes.find({"BYCODE", "CODE"}, "B").set(NOTE, "\x01\x01"); });
    EXPECT_THAT(byNote(), ElementsAre("B", "A", "C"));
    EXPECT_THAT(parts.verify(), IsEmpty());
}

TEST_F(FunctionKeyTest, AnotherEngineWithoutTheFunctionReadsTheOrderButCannotWriteIt) {
    // The fixture holds the table exclusively, so it has to let go before another engine can open
    // it.
    parts = Table();
    Engine bare(home.files);
    const Table seen = bare.open(partsPath);
    // Walking needs only the keys stored in the index. Adding a row needs the function, and the
    // failure leaves the three rows as they were.
    EXPECT_THAT(codesOf(seen.rows(BYNOTE)), ElementsAre("B", "C", "A"));
    EXPECT_THAT(failureOf([&] { addPart(seen, "D"); }), HasSubstr("cannot be worked out"));
    EXPECT_EQ(seen.rowCount(), 3);
}

TEST_F(TableTest, AMissingTableOrMemoFileIsAnErrorThatNamesIt) {
    EXPECT_THAT(failureOf([&] { engine.open("C:\\MISSING.DBF"); }), HasSubstr("C:\\MISSING.DBF"));
    createParts(engine);
    home.files.erase("C:\\PARTS.FPT");
    EXPECT_THAT(failureOf([&] { engine.open(partsPath); }), HasSubstr("C:\\PARTS.FPT"));
}

TEST_F(TableTest, ContainerListsItsTables) {
    {
        Container container = Container::create(engine, "C:\\PROJECT.DBC");
        container.addTable("POPIN");
        container.addTable("popiv");
        // A name added twice is listed once, and names are kept in capitals.
        container.addTable("POPIN");
        EXPECT_THAT(container.tableNames(), ElementsAre("POPIN", "POPIV"));
    }
    EXPECT_THAT(Container::open(otherEngine, "C:\\PROJECT.DBC").tableNames(), ElementsAre("POPIN", "POPIV"));
    EXPECT_FALSE(home.files.fileExists("C:\\PROJECT.FPT"));
    EXPECT_FALSE(home.files.fileExists("C:\\PROJECT.CDX"));
}

} // namespace
} // namespace korlith::table
