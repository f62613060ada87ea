/*
 * Changes the fields and rows of tables that hold live and deleted rows, memos and orders, and
 * checks what is kept and what goes. The fixture holds PARTS alone and fills it before each test;
 * a test then widens or adds fields, packs, clears, appends or copies, and reads back through
 * find, rows and verify(). Where the files themselves matter, otherEngine opens them or their
 * bytes are read directly.
 */
#include "platform/table/parts_table.h"
#include "platform/table/storage/bytes.h"

// Changes of a table's structure, and copies of its rows.

namespace korlith::table {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr TextField NAME{"NAME", 20};
constexpr MemoField COMMENTS{"COMMENTS"};

/// Parts A, B (deleted), C, D; B and D have notes.
class RestructureTest : public TableTest {
protected:
    void SetUp() override {
        // The order of these calls fixes the row numbers: A is 1, B is 2, C is 3 and D is 4.
        // Deleted B is later reached by its number.
        addPart(parts, "A");
        addPart(parts, "B", "notes of B");
        addPart(parts, "C");
        addPart(parts, "D", std::string(5000, 'd'));
        parts.find(BYCODE, "B").remove();
    }

    Table parts = createParts(engine, Sharing::Exclusive);
};

TEST_F(RestructureTest, AWidenedFieldKeepsItsRowsMemosAndOrders) {
    const TextField wideCode{"CODE", 12};
    parts.widenField(wideCode);
    EXPECT_EQ(parts.structure().column(CODE).field.width(), 12);
    EXPECT_THAT(parts.verify(), IsEmpty());
    // B is counted although it is deleted. Widening keeps the rows and their numbers, on which
    // goTo(2) below relies.
    EXPECT_EQ(parts.rowCount(), 4);
    EXPECT_EQ(parts.find(BYCODE, "D")[NOTES], std::string(5000, 'd'));
    EXPECT_THAT(codesOf(parts.rows(BYCODE)), ElementsAre("A", "C", "D"));

    // The keys have the new width, so that a longer code sorts by all of it.
    parts.append(parts.blankRow().set(wideCode, "ABCDEFGHIJK"));
    EXPECT_TRUE(parts.cursor(BYCODE).seekExact("ABCDEFGHIJK"));
    Cursor deleted = parts.cursor();
    deleted.showDeleted(true);
    ASSERT_TRUE(deleted.goTo(2));
    EXPECT_TRUE(deleted.isDeleted());
    EXPECT_EQ(deleted[NOTES], "notes of B");

    // CODE is 8 wide and the field is 12 by now, so this asks for a narrower one.
    EXPECT_THAT(failureOf([&] { parts.widenField(CODE); }), HasSubstr("can only be made wider"));
    EXPECT_THAT(failureOf([&] {
                    parts.widenField(TextField{"NOSUCH", 9});
                }),
                HasSubstr("has no field NOSUCH"));
}

TEST_F(RestructureTest, AddedFieldsAreEmptyAndAMemoFieldBringsItsFile) {
    {
        const Table plain = engine.create("C:\\PLAIN.DBF", Structure({CODE}), {BYCODE});
        plain.append(plain.blankRow().set(CODE, "X"));
        // Without a memo field there is no memo file; adding COMMENTS has to create it, and the
        // row already there then reads an empty memo.
        ASSERT_FALSE(home.files.fileExists("C:\\PLAIN.FPT"));
        plain.addField(COMMENTS);
        plain.addField(ISSUED);
        EXPECT_TRUE(home.files.fileExists("C:\\PLAIN.FPT"));
        Cursor x = plain.find(BYCODE, "X");
        EXPECT_EQ(x[COMMENTS], "");
        EXPECT_FALSE(x[ISSUED]);
        x.set(COMMENTS, "now it has comments");
        EXPECT_THAT(failureOf([&] { plain.addField(ISSUED); }), HasSubstr("cannot be used: ISSUED"));
    }
    const Table plain = otherEngine.open("C:\\PLAIN.DBF");
    EXPECT_EQ(plain.find(BYCODE, "X")[COMMENTS], "now it has comments");
    EXPECT_THAT(plain.verify(), IsEmpty());
}

TEST_F(TableTest, AMemberKeepsTheNameOfItsContainerThroughPackingAndWidening) {
    const auto containerNamed = [&] {
        const std::string bytes = home.files.read("C:\\MEMBER.DBF");
        // Bytes 8 and 9 hold the offset of the first row, and the name lies in the 263 bytes
        // before it. With two fields that offset is 32 + 2 * 32 + 1 + 263 = 360 and the name
        // starts at 97; a third field moves both by 32, so the place is worked out on each call.
        const size_t firstRow = storage::getLittle<uint16_t>(&bytes[8]);
        return std::string(storage::beforeZero(std::string_view(bytes).substr(firstRow - 263, 263)));
    };
    const Table member = engine.create("C:\\MEMBER.DBF", Structure({CODE, NOTES}), {BYCODE},
                                       Sharing::Exclusive, "Korlith.DBC");
    member.append(member.blankRow().set(CODE, "A").set(NOTES, "notes"));
    EXPECT_EQ(containerNamed(), "Korlith.DBC");
    member.pack();
    member.widenField(TextField{"CODE", 10});
    member.addField(ISSUED);
    EXPECT_EQ(containerNamed(), "Korlith.DBC");
    engine.copy(member, "C:\\FREE.DBF");
    // The header and three field descriptions take 32 * 4 = 128 bytes; then come the closing
    // carriage return and the 263 bytes for the name, all zero because the copy belongs to no
    // container.
    EXPECT_EQ(home.files.read("C:\\FREE.DBF").substr(32 * 4, 264), "\r" + std::string(263, '\0'));
}

TEST_F(RestructureTest, PackDropsDeletedRowsAndEmptyDropsAll) {
    parts.pack();
    EXPECT_EQ(parts.rowCount(), 3);
    EXPECT_THAT(codesOf(parts.rows()), ElementsAre("A", "C", "D"));
    EXPECT_EQ(parts.find(BYCODE, "D")[NOTES], std::string(5000, 'd'));
    EXPECT_THAT(parts.verify(), IsEmpty());
    // D's 5,000 bytes are the one memo left, so the bound below leaves less than 1,000 for
    // whatever else the file holds.
    const uint64_t packedMemos = home.files.info("C:\\PARTS.FPT")->size;
    EXPECT_LT(packedMemos, 6000);

    parts.clear();
    EXPECT_EQ(parts.rowCount(), 0);
    EXPECT_TRUE(parts.hasOrder(BYCODE));
    addPart(parts, "E");
    EXPECT_THAT(codesOf(parts.rows(BYCODE)), ElementsAre("E"));
    EXPECT_THAT(parts.verify(), IsEmpty());
}

TEST_F(RestructureTest, AppendFromTakesLiveRowsFieldByFieldByName) {
    // Another order of fields, another width, a field the parts lack, and one they have but it lacks.
    const Table other = engine.create("C:\\OTHER.DBF", Structure({NAME, NOTES, TextField{"CODE", 3}}));
    other.append(other.blankRow().set(NAME, "skipped").set(TextField{"CODE", 3}, "XYZ").set(NOTES, "memo"));
    other.append(other.blankRow().set(TextField{"CODE", 3}, "Q"));
    other.append(other.blankRow().set(TextField{"CODE", 3}, "GON"));
    Cursor third = other.cursor();
    third.goTo(3);
    third.remove();

    // Of three rows one gets in: Q is turned down by the filter and GON is deleted. That makes 4 +
    // 1 = 5 rows.
    parts.appendFrom(other, [](const Record& row) { return row.trimmed(TextField{"CODE", 3}) != "Q"; });
    EXPECT_EQ(parts.rowCount(), 5);
    Cursor added = parts.find(BYCODE, "XYZ");
    ASSERT_TRUE(added.onRow());
    EXPECT_EQ(added[NOTES], "memo");
    EXPECT_EQ(added.trimmed(TITLE), "");
    EXPECT_FALSE(parts.find(BYCODE, "GON").onRow());

    // A table may take its own rows again, once.
    parts.appendFrom(parts);
    // The live A, C, D and XYZ join the five rows, and deleted B does not. The rows added on the
    // way are not taken in their turn.
    EXPECT_EQ(parts.rowCount(), 9);
    EXPECT_THAT(codesOf(parts.rows(BYCODE)), ElementsAre("A", "A", "C", "C", "D", "D", "XYZ", "XYZ"));
    EXPECT_THAT(parts.verify(), IsEmpty());
}

TEST_F(RestructureTest, ACopyHasTheLiveRowsThatPassAndReplacesOnlyWhenComplete) {
    engine.copy(parts, "C:\\COPY.DBF", [](const Record& row) { return row.trimmed(CODE) != "C"; });
    {
        const Table copy = otherEngine.open("C:\\COPY.DBF");
        EXPECT_EQ(copy.structure().fields(), parts.structure().fields());
        EXPECT_FALSE(copy.hasOrder(BYCODE));
        EXPECT_THAT(codesOf(copy.rows()), ElementsAre("A", "D"));
        Cursor d = copy.cursor();
        d.last();
        EXPECT_EQ(d[NOTES], std::string(5000, 'd'));
    }
    // The structure alone.
    engine.copy(parts, "C:\\EMPTY.DBF", [](const Record&) { return false; });
    EXPECT_EQ(otherEngine.open("C:\\EMPTY.DBF").rowCount(), 0);

    // A copy that fails half way leaves the old one.
    home.faults.failAfter(3, test::FaultyCalls::Fault::FromThenOn);
    // The faults last until heal(), so trying again cannot help the copy through. The former copy,
    // without C, must still be there afterwards, which writing over it in place would not ensure.
    EXPECT_THROW(engine.copy(parts, "C:\\COPY.DBF"), Error);
    home.faults.heal();
    EXPECT_THAT(codesOf(otherEngine.open("C:\\COPY.DBF").rows()), ElementsAre("A", "D"));
    engine.copy(parts, "C:\\COPY.DBF");
    EXPECT_THAT(codesOf(otherEngine.open("C:\\COPY.DBF").rows()), ElementsAre("A", "C", "D"));
}

} // namespace
} // namespace korlith::table
