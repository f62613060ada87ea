/*
 * Checks that the tables and their indexes can be read by other programs just as the engine reads
 * them. LayoutTest makes a database, upgrades it and compares its fields with the list of current
 * layouts, as a Python reader reports them. PeerKeyTest fills a project with a few rows and
 * compares each order's keys and row sequence with those that index_dump prints. The expected row
 * numbers follow from the order in which its constructor appends the rows.
 */
#include "database/make_tables.h"
#include "database/upgrade.h"
#include "platform/base/text.h"
#include "project.h"
#include "support/child_process.h"

namespace korlith::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// Each table's fields as "NAME Cwidth", and its index orders, as the project's other programs know them.
struct Expected {
    std::string_view table;
    std::string_view fields;
    std::vector<std::string_view> tags;
};
// These are the widths after the upgrade. DRGTITLE, for example, is C100 here but still C80 in a
// newly made database.
const Expected currentLayouts[] = {
    {"POPIN",
     "MADEBY C8,CLIENTDRG C30,DRGTITLE C100,COMMENTS M4,ISSUED L1,DRGSIZE C2,FLAG L1",
     {"POPIN1", "POPIN2", "POPIN3"}},
    {"POPIS",
     "MADEBY C8,CLIENTDRG C30,REVNO C3,DRGNO C8,ISSUREF C8,NAMEREF C8,ISSUDATE D8,DRGRESE C2,DRGRETE C2,"
     "RETEDATE D8,MCINO C8,FSCOPIES N4,FULLSIZE C2,SDCOPIES N4,SHOTDOWN C2,FLAG L1,BATCH C1",
     {"POPIS", "POPIS1", "POPIS2", "POPIS3", "POPIS4", "POPIS5"}},
    {"POPIV",
     "MADEBY C8,CLIENTDRG C30,REVNO C3,DATERECD D8,DRGNO C8,TRANSNO C15,DRGRETE C2,RETEDATE D8,DRGRESE C2,"
     "ISSUED L1,FILENAME C254",
     {"POPIV1", "POPIV2", "POPIV3", "POPIV4", "POPIV5"}},
    {"POPNM",
     "NAMEREF C8,NAME C50,DESC C50,ADDRESS1 C50,ADDRESS2 C50,ADDRESS3 C50,ADDRESS4 C50,ADDRESS5 C50,"
     "POSTCODE C8,CONTACT C30,CONTPOS C30,TFNO C20,TFNO2 C20,MOBNO C20,MOBNO2 C20,FAXNO C20,EMAIL C50,"
     "FSCOPIES N2,SDCOPIES N2,LASTUSED C10,INCLDIST L1,COMMENTS M4,HIDEONMTX L1,FINISHED L1,PREFIX C30,AKA C8",
     {"POPNM", "POPNM2"}},
    {"POPPJ", "PROJECTNO C10,PROJTITLE C80,LOGO G4,FLAG L1", {"POPPJ"}},
    {"POPPM",
     "DESIGNATOR C1,CODE C2,MAPPEDTO C2,DESCRIP C30,DEFAULT L1,COMMENT M4,NOTES M4,FLAG L1",
     {"POPPM"}},
    {"POPTR",
     "ISSUREF C8,NAMEREF C8,ISSUDATE D8,DRGRESE C2,MCINO C8,COMMENT M4,LPONO C8,NOTES M4,BATCH C1",
     {"POPTR", "POPTR1", "POPTR2", "POPTR3", "POPTR4"}},
    {"POPLO", "LPONO C8,LPOREF C30,ISSUDATE D8,FLAG L1", {"POPLO1", "POPLO2"}},
};

// Runs a script that opens the table with dbfread and prints its field descriptions in the
// notation of Expected. The print ends without a line break, so the output can be compared as it
// is.
std::string fieldsReadByPeer(const os::FileSystem& files, std::string_view path) {
    const std::string script = R"(
import sys
from dbfread import DBF
table = DBF(sys.argv[1], load=False)
print(",".join(f"{field.name} {field.type}{field.length}" for field in table.fields), end="")
)";
    // Python knows nothing of the project's own paths, so it gets the host's path to the file.
    return runPython(script, {files.hostPath(path)});
}

class LayoutTest : public ProjectTest {
protected:
    // With false the fixture makes no project, which leaves the creation to makeTables in the
    // test.
    LayoutTest() : ProjectTest(false) {}
};

TEST_F(LayoutTest, ANewDatabaseUpgradedHasTheCurrentLayoutsAsAnotherProgramReadsThem) {
    // A new database starts at 1.02, not at the current version, so the current layouts below are
    // the result of the upgrade steps as well as of the creation.
    makeTables(engine, folder, "C:\\Korlith\\");
    EXPECT_EQ(storedVersion(engine, folder), "1.02");
    EXPECT_EQ(fieldsReadByPeer(home.files, tablePath(folder, "POPIN")),
              "MADEBY C8,CLIENTDRG C30,DRGTITLE C80,COMMENTS M4,ISSUED L1,DRGSIZE C2,FLAG L1");
    upgradeStructure(engine, folder);
    EXPECT_EQ(storedVersion(engine, folder), "1.10");

    db.emplace(engine, folder);
    for (const Expected& expected : currentLayouts) {
        SCOPED_TRACE(expected.table);
        EXPECT_EQ(fieldsReadByPeer(home.files, tablePath(folder, expected.table)), expected.fields);
        // The dump's result is dropped, since here each order only has to be readable under its
        // name. PeerKeyTest compares the keys themselves.
        for (const std::string_view tag : expected.tags)
            dumpByPeer(expected.table, tag);
    }
    const table::Container container = table::Container::open(engine, containerPath(folder));
    // ElementsAre checks the sequence as well as the names.
    EXPECT_THAT(container.tableNames(),
                ElementsAre("POPIN", "POPIS", "POPIV", "POPNM", "POPPJ", "POPPM", "POPTR", "POPLO"));
}

/// Whose keys index_dump reads in the same order and with the same bytes as the engine's.
class PeerKeyTest : public ProjectTest {
protected:
    PeerKeyTest() {
        addCompany("ARCH", "Architects");
        addCompany(ownOrganisation, "Our Team");
        // A-10 goes in before A-1 on purpose. It becomes row 1 and A-1 row 2, so an order by
        // drawing gives "2,1" and can't be mistaken for the order of the rows in the file.
        addDocument({"ARCH", "A-10"}, "Second floor");
        addDocument({"ARCH", "A-1"}, "Ground floor");
        receive({"ARCH", "A-1"}, "A", Date(2026, 3, 1));
        // The undated receipt shows where an empty date sorts among the dated ones.
        receive({"ARCH", "A-1"}, "B", Date());
        receive({"ARCH", "A-10"}, "1", Date(2026, 2, 1), "IN");
        // Only receipt 3 is marked as issued, so the peer has to read both True and False from
        // this field.
        db->popiv().find(POPIV::POPIV2, runningNumber(3)).set(POPIV::ISSUED, true);
        // The line with the higher numbers and the later date becomes row 1, again so that key
        // order and file order can be told apart.
        addLine("10", "10", "ENG", Date(2026, 3, 4));
        addLine("1", "9", "ENG", Date(2026, 3, 2), "IN");
        for (const auto& [issuRef, mcino, lpoNo] : {std::tuple{10, 2, ""}, {9, 1, "1"}}) {
            table::Row transmittal = db->poptr().blankRow();
            transmittal.set(POPTR::ISSUREF, runningNumber(issuRef)).set(POPTR::NAMEREF, "ENG");
            // *lpoNo looks at the first character, so an empty text leaves LPONO blank instead of
            // going through runningNumber.
            transmittal.set(POPTR::MCINO, recipientNumber(mcino))
                .set(POPTR::LPONO, *lpoNo ? runningNumber(lpoNo) : "");
            // The percent signs and slashes must reach the peer unchanged, as the check of COMMENT
            // further down expects.
            transmittal.set(POPTR::COMMENT, "Above%/C%%/N%the list");
            db->poptr().append(transmittal);
        }
        table::Row request = db->poplo().blankRow();
        db->poplo().append(request.set(POPLO::LPONO, runningNumber(1)).set(POPLO::LPOREF, "FIRST"));
        table::Row header = db->poppj().blankRow();
        db->poppj().append(header.set(POPPJ::PROJECTNO, "P1").set(POPPJ::PROJTITLE, "Library"));
    }

    /// Row numbers in the order's sequence, as index_dump gives them, after checking its keys against ours.
    std::string rowsInOrder(std::string_view table, const table::Order& order) {
        // Each of our lines is built the way index_dump prints its own: the key without trailing
        // blanks, one blank, then the row number. Whole lines are then compared, so a wrong byte
        // in a key fails even where the sequence is right.
        std::vector<std::string> ours;
        for (const table::Cursor& row : engine.open(tablePath(folder, table)).rows(order))
            ours.push_back(trimRight(row.key()) + " " + std::to_string(row.rowNumber()));
        const std::vector<std::string> peers = dumpByPeer(table, order.name);
        EXPECT_EQ(peers, ours) << order.name;
        // Keys may contain blanks themselves, so the row number is what follows the last one:
        // "FCARCH    A-1 2" gives 2.
        std::vector<std::string> numbers;
        for (const std::string& line : peers)
            numbers.push_back(line.substr(line.rfind(' ') + 1));
        return join(numbers, ",");
    }
};

TEST_F(PeerKeyTest, EveryOrderOfEveryTableSortsAsTheLayoutsSayAndAnotherProgramReadsItsKeys) {
    struct Case {
        std::string_view table;
        table::Order order;
        std::string_view rows;
    };
    // POPIV2 goes by receipt number and so gives "1,2,3", the order in which the revisions were
    // received.
    const Case cases[] = {
        {"POPIN", POPIN::POPIN1, "2,1"},   {"POPIN", POPIN::POPIN2, "2,1"},
        {"POPIN", POPIN::POPIN3, "2,1"},   {"POPIV", POPIV::POPIV1, "2,1,3"},
        {"POPIV", POPIV::POPIV2, "1,2,3"}, {"POPIV", POPIV::POPIV3, "1,2,3"},
        {"POPIV", POPIV::POPIV4, "1,2,3"}, {"POPIV", POPIV::POPIV5, "2,1,3"},
        {"POPIS", POPIS::POPIS, "2,1"},    {"POPIS", POPIS::POPIS1, "2,1"},
        {"POPIS", POPIS::POPIS2, "2,1"},   {"POPIS", POPIS::POPIS3, "2,1"},
        {"POPIS", POPIS::POPIS4, "2,1"},   {"POPIS", POPIS::POPIS5, "1,2"},
        {"POPNM", POPNM::POPNM, "1,2"},    {"POPNM", POPNM::POPNM2, "1,2"},
        {"POPPJ", POPPJ::POPPJ, "1"},      {"POPPM", POPPM::POPPM, "1"},
        {"POPTR", POPTR::POPTR, "2,1"},    {"POPTR", POPTR::POPTR1, "2,1"},
        {"POPTR", POPTR::POPTR2, "2,1"},   {"POPTR", POPTR::POPTR3, "2,1"},
        {"POPTR", POPTR::POPTR4, "1,2"},   {"POPLO", POPLO::POPLO1, "1"},
        {"POPLO", POPLO::POPLO2, "1"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(rowsInOrder(entry.table, entry.order), entry.rows) << entry.order.name;

    // The document's latest revision is the dated one, since an empty date comes first.
    EXPECT_THAT(dumpByPeer("POPIN", "POPIN3"), testing::Contains("FCARCH    A-1 2"));
    // The key is the reason IN, the maker padded to eight places and the drawing, followed by row
    // 1. The reason comes from the latest revision and not from a field of POPIN, so a receipt can
    // change this key while the document's own row stays the same.
    EXPECT_THAT(dumpByPeer("POPIN", "POPIN3"), testing::Contains("INARCH    A-10 1"));
    // The peer gives the rows in file order, with None for the empty date.
    EXPECT_THAT(readByPeer("POPIV", "MADEBY,CLIENTDRG,REVNO,DATERECD,DRGNO,ISSUED"),
                ElementsAre("ARCH|A-1|A|2026-03-01|       1|False", "ARCH|A-1|B|None|       2|False",
                            "ARCH|A-10|1|2026-02-01|       3|True"));
    // The two kinds of number are filled differently: recipientNumber(2) gives "000002" with
    // zeros, runningNumber(10) gives "      10" with blanks.
    EXPECT_THAT(readByPeer("POPTR", "ISSUREF,MCINO,LPONO,COMMENT"),
                ElementsAre("      10|000002||Above%/C%%/N%the list",
                            "       9|000001|       1|Above%/C%%/N%the list"));
    // The version is kept as a row of POPPM with designator 0 and code -1, and its description
    // holds the number.
    EXPECT_THAT(readByPeer("POPPM", "DESIGNATOR,CODE,DESCRIP"), ElementsAre("0|-1|1.10"));
}

} // namespace
} // namespace korlith::test
