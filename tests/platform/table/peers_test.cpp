/*
 * Runs Python's dbfread and dbf modules and the program index_dump against the engine's tables, in
 * both directions. PeerTest writes random rows through the engine and keeps the expected values in
 * memory; dbfread then prints the rows and index_dump the keys, and the tests compare these as
 * text with what they build themselves. Other tests let the dbf module create, extend or change a
 * table and check what the engine reads at its next opening. In those, the engine's own table is
 * closed before the other program writes.
 */
#include "platform/table/parts_table.h"
#include "support/child_process.h"

#include <random>

// Other programs' readers and writers of the same files.

namespace korlith::table {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

/// Prints every row of a table, live ones first, a field to a line: its name and its value, texts in hex.
constexpr char dbfreadScript[] = R"(
import sys, datetime, dbfread
def shown(value):
    if isinstance(value, bool):
        return 'T' if value else 'F'
    if isinstance(value, datetime.date):
        return value.strftime('%Y%m%d')
    if isinstance(value, str):
        return value.encode('cp1252').hex()
    if isinstance(value, bytes):
        return value.hex()
    return '' if value is None else str(value)
table = dbfread.DBF(sys.argv[1], encoding='cp1252', ignore_missing_memofile=False)
for deleted, records in ((0, table.records), (1, table.deleted)):
    for record in records:
        print('row', deleted)
        for name, value in record.items():
            print(name, shown(value))
)";

/// The lines of `index_dump` for an order, keys without trailing blanks, as ours would read.
std::vector<std::string> dumpedKeys(const std::string& index, const Order& order) {
    const test::CommandResult dump =
        test::runCommand({"index_dump", "--type=char", index, std::string(order.name)});
    EXPECT_EQ(dump.status, 0) << dump.output.substr(0, 500);
    std::vector<std::string> keys;
    for (const std::string& line : splitLines(dump.output)) {
        // The row number follows the last blank, since a key may hold blanks itself: the key "A
        // B", padded and followed by 17, becomes "A B 17", the form that the tests build from
        // their cursors. A line with no blank at all makes substr throw.
        const size_t space = line.rfind(' ');
        keys.push_back(trimRight(line.substr(0, space)) + line.substr(space));
    }
    return keys;
}

std::string hex(std::string_view bytes) {
    std::string text;
    // Taken as unsigned, so that 0xE9 shifts to 14 and prints as e9; a signed char could give a
    // negative index. The digits are lower case, as Python's hex() writes them.
    for (const unsigned char byte : bytes) {
        text += "0123456789abcdef"[byte >> 4];
        text += "0123456789abcdef"[byte & 15];
    }
    return text;
}

/// What a peer's rows should read, from the values that the test meant to write.
struct Expected {
    std::string code, title, notes;
    int64_t copies = 0;
    Date made;
    bool issued = false;
    bool deleted = false;

    // Must match the script's output line for line: the fields in the order of createParts, a date
    // as eight digits or nothing, and the blank after a name even where no value follows it.
    std::string asPrinted() const {
        // The reader drops trailing blanks, and gives an empty memo as none.
        return "row " + std::to_string(deleted) + "\nCODE " + hex(trimRight(code)) + "\nTITLE " +
               hex(trimRight(title)) + "\nCOPIES " + std::to_string(copies) + "\nMADE " +
               (made.empty() ? "" : made.key()) + "\nISSUED " + (issued ? "T" : "F") + "\nNOTES " +
               hex(notes) + "\n";
    }
};

// Keeps the table and its expected values in step: row n of the table is expected[n - 1], deleted
// rows included, since nothing here packs. Tests call writeParts first and then compare.
class PeerTest : public TableTest {
protected:
    /// Inserts, then updates of keys and memos, deletes and recalls, as users would make them.
    void writeParts() {
        std::mt19937 random(7);
        const auto below = [&](size_t limit) { return random() % limit; };
        const auto text = [&](size_t length) {
            std::string text(length, ' ');
            // Ten characters to choose from: letters in both cases, which BYTITLE folds with
            // UPPER, two bytes above 0x7F, and a blank, which may also fall at the end of a text.
            for (char& letter : text)
                letter = "ABCabc \xE9\xFF-"[below(10)];
            return text;
        };
        for (int number = 0; number < 600; ++number) {
            Expected part{CODE.padded(text(1 + below(8))), TITLE.padded(text(below(100))),
                          below(3) == 0 ? text(below(3000)) : ""};
            // From -999 to 1000, all of which fit the four places of COPIES, sign included.
            part.copies = static_cast<int64_t>(below(2000)) - 999;
            part.made = Date(2026, 1 + below(12), below(29));
            part.issued = below(2) == 0;
            Row row = parts.blankRow();
            row.set(CODE, part.code).set(TITLE, part.title).set(NOTES, part.notes);
            row.set(COPIES, part.copies).set(MADE, part.made).set(ISSUED, part.issued);
            parts.append(row);
            expected.push_back(part);
        }
        for (int change = 0; change < 400; ++change) {
            const RowNumber number = 1 + below(expected.size());
            Expected& part = expected[number - 1];
            Cursor cursor = parts.cursor(BYTITLE);
            // Rows deleted by an earlier change must be reachable too, so that they can be
            // recalled.
            cursor.showDeleted(true);
            // A failed ASSERT returns from this method alone; the test that called it goes on.
            ASSERT_TRUE(cursor.goTo(number));
            switch (below(4)) {
            case 0:
                part.deleted ? cursor.recall() : cursor.remove();
                part.deleted = !part.deleted;
                break;
            case 1:
                // A deleted row is left alone both in the table and in expected, so that the two
                // still agree.
                if (part.deleted)
                    break;
                part.notes = text(below(200));
                cursor.set(NOTES, part.notes);
                break;
            default:
                if (part.deleted)
                    break;
                part.code = CODE.padded(text(1 + below(8)));
                part.title = TITLE.padded(text(below(100)));
                // About half of the changes come here, for 2 and 3. The new title moves the row
                // within BYTITLE, the very order that the cursor was made for.
                cursor.update([&](Row& row) { row.set(CODE, part.code).set(TITLE, part.title); });
            }
        }
    }

    std::string hostPath(std::string_view suffix = ".DBF") const {
        return home.files.hostPath(std::string("C:\\PARTS") + std::string(suffix));
    }

    /// With an order of the longest keys, 240 bytes.
    Table parts = [this] {
        // Runs while the fixture is built, after the home and the engine of the base class, which
        // it needs. The table is opened for this engine alone, and stays so through the test.
        const Table parts = createParts(engine, Sharing::Exclusive);
        parts.addOrder(LONGEST);
        return parts;
    }();
    std::vector<Expected> expected;
};

TEST_F(PeerTest, DbfreadReadsEveryRowAndMemoThatWeWrote) {
    writeParts();
    std::string wanted;
    for (const bool deleted : {false, true}) {
        for (const Expected& part : expected) {
            if (part.deleted == deleted)
                wanted += part.asPrinted();
        }
    }
    EXPECT_EQ(test::runPython(dbfreadScript, {hostPath()}), wanted);
}

TEST_F(TableTest, DbfreadReadsAPictureAsItsBytes) {
    const PictureField logo{"LOGO"};
    // The length is given because the bytes hold a zero, at which a plain literal would end after
    // BM.
    const std::string picture("BM\0\x01\xFF\x1A\r\n", 8);
    {
        const Table logos = engine.create("C:\\LOGOS.DBF", Structure({CODE, logo}));
        logos.append(logos.blankRow().set(CODE, "A").set(logo, picture));
        logos.append(logos.blankRow().set(CODE, "B"));
    }
    EXPECT_EQ(test::runPython(dbfreadScript, {home.files.hostPath("C:\\LOGOS.DBF")}),
              "row 0\nCODE " + hex("A") + "\nLOGO " + hex(picture) + "\nrow 0\nCODE " + hex("B") +
                  "\nLOGO \n");
}

TEST_F(PeerTest, IndexDumpListsExactlyOurKeysInOrder) {
    writeParts();
    EXPECT_THAT(parts.verify(), IsEmpty());
    for (const Order& order : {BYCODE, BYTITLE, BYSTATE, LONGEST}) {
        SCOPED_TRACE(order.name);
        std::vector<std::string> ours;
        Cursor walk = parts.cursor(order);
        // Deleted rows keep their entries in the index, and index_dump lists them, so the walk has
        // to show them as well to reach all 600.
        walk.showDeleted(true);
        for (bool found = walk.first(); found; found = walk.next())
            ours.push_back(trimRight(walk.key()) + " " + std::to_string(walk.rowNumber()));
        ASSERT_EQ(ours.size(), expected.size());

        const std::vector<std::string> theirs = dumpedKeys(hostPath(".CDX"), order);
        EXPECT_THAT(theirs, ElementsAreArray(ours));
    }
}

TEST_F(TableTest, WeReadATableThatPythonDbfWrote) {
    const std::string folder = home.files.hostPath("C:\\");
    test::runPython(R"(
import sys, dbf, datetime
table = dbf.Table(sys.argv[1] + '/PEER.DBF', 'CODE C(8); QTY N(5,0); MADE D; OK L; NOTES M',
                  dbf_type='vfp', codepage='cp1252')
table.open(dbf.READ_WRITE)
table.append(('Ab\xe9', -42, datetime.date(2025, 12, 31), True, 'Long notes ' * 50))
table.append(('Second', 7, None, False, ''))
table.append(('Gone', 1, None, False, 'x'))
dbf.delete(table[2])
table.close()
)",
                    {folder});
    const TextField code{"CODE", 8};
    const NumberField quantity{"QTY", 5};
    const DateField made{"MADE"};
    const LogicalField ok{"OK"};
    const MemoField notes{"NOTES"};

    const Table peer = engine.open("C:\\PEER.DBF");
    // The count includes the deleted row Gone, which the walk through rows() below leaves out.
    EXPECT_EQ(peer.rowCount(), 3);
    std::vector<std::string> seen;
    for (const Cursor& row : peer.rows()) {
        seen.push_back(row.trimmed(code) + "|" + std::to_string(row[quantity]) + "|" + row[made].key() + "|" +
                       (row[ok] ? "T" : "F") + "|" + row[notes]);
    }
    std::string longNotes;
    for (int times = 0; times < 50; ++times)
        longNotes += "Long notes ";
    EXPECT_THAT(seen, testing::ElementsAre("Ab\xE9|-42|20251231|T|" + longNotes, "Second|7|        |F|"));

    // And we may go on writing it, memos included.
    peer.append(peer.blankRow().set(code, "Ours").set(quantity, 3).set(notes, "added"));
    // Read through the other engine and without an order, so that last() is the row stored last:
    // the fourth, after Python's three.
    Cursor last = otherEngine.open("C:\\PEER.DBF").cursor();
    ASSERT_TRUE(last.last());
    EXPECT_EQ(last.rowNumber(), 4);
    EXPECT_EQ(last[notes], "added");
    EXPECT_EQ(last[quantity], 3);
}

TEST_F(TableTest, IndexDumpReadsRowNumbersBeyondSixteenBits) {
    constexpr int rows = 70000;
    {
        const Table parts = createParts(engine, Sharing::Work);
        // 7919 and 70000 have no common factor, so the codes are 70,000 different numbers in
        // scattered order: row 1 gets 0, row 2 gets 7919, and row 10 gets 71271 - 70000 = 1271.
        for (int number = 0; number < rows; ++number)
            parts.append(parts.blankRow().set(CODE, padLeft(int64_t{number} * 7919 % rows, 6)));
        // Rows filed again, with their high numbers, in leaves built for them.
        for (const int number : {0, 1, 3, 69999, 65536, 65535}) {
            Cursor row = parts.cursor();
            // Row numbers start at 1, so 65535 here means row 65536, the first that needs a
            // seventeenth bit.
            row.goTo(number + 1);
            row.set(CODE, "X" + std::to_string(number));
        }
    }
    const Table parts = engine.open(partsPath);
    EXPECT_THAT(parts.verify(), IsEmpty());
    std::vector<std::string> ours;
    for (const Cursor& row : parts.rows(BYCODE))
        ours.push_back(trimRight(row.key()) + " " + std::to_string(row.rowNumber()));
    EXPECT_EQ(ours.size(), rows);
    EXPECT_TRUE(dumpedKeys(home.files.hostPath("C:\\PARTS.CDX"), BYCODE) == ours);
}

/// Another program, knowing nothing of the index, adds the part C to the table at `hostPath`.
void appendElsewhere(const std::string& hostPath) {
    test::runPython(R"(
import sys, dbf
table = dbf.Table(sys.argv[1])
table.open(dbf.READ_WRITE)
table.append(('C', 'Added elsewhere', 1, None, False, 'notes from elsewhere'))
table.close()
)",
                    {hostPath});
}

/// A program that knows nothing of the index leaves it behind; the next opening notices the rows it added.
TEST_F(TableTest, RowsThatAnotherProgramAddedAreFiledWhenTheTableOpens) {
    {
        const Table parts = createParts(engine);
        for (const char* code : {"B", "D"})
            addPart(parts, code);
    }
    appendElsewhere(home.files.hostPath(partsPath));
    const Table parts = otherEngine.open(partsPath);
    EXPECT_THAT(parts.verify(), IsEmpty());
    EXPECT_THAT(codesOf(parts.rows(BYCODE)), testing::ElementsAre("B", "C", "D"));
    EXPECT_EQ(parts.find(BYCODE, "C")[NOTES], "notes from elsewhere");
}

/// The same, when this engine had the table open before and closed it: opening it again is an opening too.
TEST_F(TableTest, RowsThatAnotherProgramAddedWhileTheTableWasClosedHereAreFiledWhenItOpensAgain) {
    {
        const Table parts = createParts(engine);
        for (const char* code : {"B", "D"})
            addPart(parts, code);
    }
    // The table closes at the end of this statement, after the engine has read both rows and their
    // order.
    codesOf(engine.open(partsPath).rows(BYCODE));
    appendElsewhere(home.files.hostPath(partsPath));
    const Table parts = engine.open(partsPath);
    EXPECT_THAT(codesOf(parts.rows(BYCODE)), testing::ElementsAre("B", "C", "D"));
    EXPECT_TRUE(parts.find(BYCODE, "C").onRow());
    EXPECT_THAT(parts.verify(), IsEmpty());
}

/// A row that another program changed in place while this engine kept the table closed is the one read and
/// packed when it opens again.
TEST_F(TableTest, ARowThatAnotherProgramChangedWhileTheTableWasClosedHereIsReadAndPackedAsChanged) {
    {
        const Table parts = createParts(engine);
        for (const char* code : {"B", "D"})
            addPart(parts, code);
    }
    codesOf(engine.open(partsPath).rows(BYCODE));
    // A change in place leaves these 32 bytes alone, the row count among them, so unlike an added
    // row it cannot be noticed there. The comparison after the script makes sure that this is the
    // case being tested.
    const std::string before = home.files.read(partsPath).substr(0, 32);
    test::runPython(R"(
import sys, dbf
table = dbf.Table(sys.argv[1])
table.open(dbf.READ_WRITE)
for record in table:
    if record.code.strip() == 'B':
        with record:
            record.title = 'Changed elsewhere'
table.close()
)",
                    {home.files.hostPath(partsPath)});
    EXPECT_EQ(hex(home.files.read(partsPath).substr(0, 32)), hex(before)) << "the header as it was";
    EXPECT_EQ(engine.open(partsPath).find(BYCODE, "B").trimmed(TITLE), "Changed elsewhere");
    {
        // Packing writes the rows anew: if it took them from blocks cached before the change, the
        // old title would go back into the file.
        const Table alone = engine.open(partsPath, Sharing::Exclusive);
        alone.pack();
    }
    Engine fresh(home.files);
    EXPECT_EQ(fresh.open(partsPath).find(BYCODE, "B").trimmed(TITLE), "Changed elsewhere");
}

} // namespace
} // namespace korlith::table
