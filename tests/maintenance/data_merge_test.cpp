/*
 * Merges documents and revisions from one project folder into another, copies whole tables, and
 * runs the merge program as a process of its own. The fixture creates two databases of the same
 * layout, and its helpers add rows, deleted ones included, and list what a table holds afterwards.
 * The merges add only what the target lacks, so a second run must add nothing, whereas the
 * whole-table copy replaces. The checks therefore turn on deleted rows, spelling in small letters,
 * busy tables and runs that were cut short.
 */
#include "database/issue_journal.h"
#include "database/make_tables.h"
#include "maintenance/data_merge.h"
#include "platform/base/text.h"
#include "platform/os/process.h"
#include "support/failure_of.h"
#include "support/locations.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The project C:\T\P1\ and another data folder C:\S\P1\ with tables of the same layouts.
class DataMergeTest : public testing::Test {
protected:
    DataMergeTest() {
        createCurrentDatabase(engine, target);
        createCurrentDatabase(engine, source);
        registerKeyFunctions(engine);
    }

    // Adds one row, starting from a blank one of the table's own layout. A deleted row is first
    // stored live and then removed through the number that append() gave, so it stays in the file
    // as deleted.
    void add(const std::string& folder, std::string_view name, const std::function<void(table::Row&)>& fill,
             bool deleted = false) {
        const table::Table table = engine.open(tablePath(folder, name));
        table::Row row = table.blankRow();
        fill(row);
        const table::RowNumber number = table.append(row);
        if (deleted) {
            table::Cursor cursor = table.cursor();
            cursor.goTo(number);
            cursor.remove();
        }
    }

    void addDocument(const std::string& folder, const char* madeBy, const char* number, const char* title,
                     bool deleted = false) {
        add(
            folder, "POPIN",
            [&](table::Row& row) {
                row.set(POPIN::MADEBY, madeBy).set(POPIN::CLIENTDRG, number).set(POPIN::DRGTITLE, title);
                // Size and comments are the same pattern for each document, so a test can see
                // which of them a merge changes.
                row.set(POPIN::DRGSIZE, "A3").set(POPIN::COMMENTS, std::string("about ") + number);
            },
            deleted);
    }

    void addRevision(const std::string& folder, const char* madeBy, const char* revNo, bool deleted = false) {
        add(
            folder, "POPIV",
            [&](table::Row& row) {
                // Each revision belongs to document A-1 and comes with a receipt number, a
                // transmittal and the issued mark already set; a merge has to replace or clear
                // these.
                row.set(POPIV::MADEBY, madeBy).set(POPIV::CLIENTDRG, "A-1").set(POPIV::REVNO, revNo);
                row.set(POPIV::DATERECD, Date(2026, 2, 3))
                    .set(POPIV::DRGNO, "      77")
                    .set(POPIV::TRANSNO, "T9");
                row.set(POPIV::ISSUED, true);
            },
            deleted);
    }

    /// The live rows of a table, by the fields given, joined with "|".
    std::vector<std::string> rows(const std::string& folder, std::string_view name,
                                  const std::vector<table::TextField>& fields) {
        std::vector<std::string> found;
        for (table::Cursor& row : engine.open(tablePath(folder, name)).rows()) {
            std::vector<std::string> values;
            for (const table::TextField& field : fields)
                values.push_back(row.trimmed(field));
            // A document listed by maker, number, title and size gives, for example,
            // "ARCH|A-1|Kept title|A3".
            found.push_back(join(values, "|"));
        }
        return found;
    }

    // The order of these members matters: files refers to home, and engine is built on files, so
    // home must come first.
    ScratchHome home;
    os::FileSystem& files = home.files;
    table::Engine engine{files};
    const std::string target = "C:\\T\\P1\\", source = "C:\\S\\P1\\";
};

TEST_F(DataMergeTest, DocumentsThatTheTargetLacksAreCopiedAndTheSourceIsOnlyRead) {
    addDocument(target, "ARCH", "A-1", "Kept title");
    addDocument(target, "STR", "S-1", "Deleted here", true);
    addDocument(source, "arch", "A-1", "other title");
    addDocument(source, "eng", "E-1", "lower title");
    addDocument(source, "ARCH", "DEL", "deleted there", true);
    addDocument(source, "STR", "S-1", "again");
    // The raw bytes are kept, so that even a change which leaves the rows alike would show.
    const std::string before = files.read(tablePath(source, "POPIN"));

    // A document deleted in the target keeps its number out; one deleted in the source comes in live.
    EXPECT_EQ(maintenance::mergeDocuments(engine, source, target), 2);
    // The first document is there in both, as "arch" and "ARCH" count as the same maker. The
    // copied ones arrive in capitals and with size A1 in place of their A3.
    EXPECT_THAT(rows(target, "POPIN", {POPIN::MADEBY, POPIN::CLIENTDRG, POPIN::DRGTITLE, POPIN::DRGSIZE}),
                ElementsAre("ARCH|A-1|Kept title|A3", "ENG|E-1|LOWER TITLE|A1", "ARCH|DEL|DELETED THERE|A1"));
    const table::Cursor merged = engine.open(tablePath(target, "POPIN")).find(POPIN::POPIN1, "ENG");
    // The comments are copied as they are, without capitals, unlike the title.
    EXPECT_EQ(merged[POPIN::COMMENTS], "about E-1");
    EXPECT_EQ(files.read(tablePath(source, "POPIN")), before);
    // Nothing is left to add, the deleted S-1 still included.
    EXPECT_EQ(maintenance::mergeDocuments(engine, source, target), 0);
}

TEST_F(DataMergeTest, RevisionsGetNewReceiptNumbersAndAwaitIssue) {
    // Of the five revisions three are added: A, B and the deleted C. The one without a revision
    // number is passed over, and D is kept out by the deleted row in the target.
    addRevision(source, "arch", "A");
    addRevision(source, "ARCH", "");
    addRevision(source, "ARCH", "B");
    addRevision(source, "ARCH", "C", true);
    addRevision(source, "ARCH", "D");
    addRevision(target, "ARCH", "D", true);
    EXPECT_EQ(maintenance::mergeRevisions(engine, source, target), 3);
    EXPECT_EQ(maintenance::mergeRevisions(engine, source, target), 0);

    const table::Table revisions = engine.open(tablePath(target, "POPIV"));
    std::vector<std::string> found;
    // The receipt number is shown untrimmed, because its padding to eight places is part of the
    // check. The old 77, T9 and the issued mark must be gone, while the date received stays.
    for (table::Cursor& row : revisions.rows())
        found.push_back(row[POPIV::MADEBY] + row.trimmed(POPIV::REVNO) + "[" + row[POPIV::DRGNO] + "]" +
                        row.trimmed(POPIV::TRANSNO) + (row[POPIV::ISSUED] ? " issued" : "") + " " +
                        row[POPIV::DATERECD].text(DateOrder::DayMonthYear));
    EXPECT_THAT(found, ElementsAre("ARCH    A[       1] 03/02/2026", "ARCH    B[       2] 03/02/2026",
                                   "ARCH    C[       3] 03/02/2026"));
}

TEST_F(DataMergeTest, WholeTablesAreReplacedOnlyWhenEveryOneCanBe) {
    for (const char* reference : {"NEW1", "NEW2"})
        add(source, "POPNM", [&](table::Row& row) { row.set(POPNM::NAMEREF, reference); });
    add(
        source, "POPNM", [](table::Row& row) { row.set(POPNM::NAMEREF, "GONE"); }, true);
    add(target, "POPNM", [](table::Row& row) { row.set(POPNM::NAMEREF, "OLD"); });
    add(target, "POPTR", [](table::Row& row) { row.set(POPTR::ISSUREF, "       1"); });
    // The source now has no such table, so the target has to keep the row it holds.
    engine.erase(tablePath(source, "POPTR"));
    // While a run cut short in the target has not been taken back, copying would keep some of what it stored
    // and lose the note of it.
    files.write(issueJournalPath(target), "T       1\n");
    EXPECT_THAT(test::failureOf([&] { maintenance::copyWholeTables(engine, "P1", "C:\\S", "C:\\T"); }),
                HasSubstr("was cut short"));
    EXPECT_THAT(rows(target, "POPNM", {POPNM::NAMEREF}), ElementsAre("OLD"));
    // The note is taken away again, so that the next refusal can only come from the source.
    files.erase(issueJournalPath(target));
    // Nor is half of a run cut short in the source brought over without its note.
    files.write(issueJournalPath(source), "T       7\n");
    EXPECT_THAT(test::failureOf([&] { maintenance::copyWholeTables(engine, "P1", "C:\\S", "C:\\T"); }),
                HasSubstr("was cut short"));
    files.erase(issueJournalPath(source));

    {
        // Another workstation has a table open: nothing is replaced.
        table::Engine otherWorkstation(files);
        // A different table from the one checked is held open. POPNM still being the old one shows
        // that no table is replaced before all can be had.
        const table::Table busy = otherWorkstation.open(tablePath(target, "POPLO"));
        EXPECT_THROW(maintenance::copyWholeTables(engine, "P1", "C:\\S", "C:\\T"), Error);
        EXPECT_THAT(rows(target, "POPNM", {POPNM::NAMEREF}), ElementsAre("OLD"));
    }
    const std::vector<std::string> lines = maintenance::copyWholeTables(engine, "P1", "C:\\S", "C:\\T");
    // The deleted GONE is not brought over, so three source rows leave two.
    EXPECT_THAT(lines, testing::Contains("POPNM Was [1] Now [2]"));
    // The bare name, without counts, is the line for the table that was not copied.
    EXPECT_THAT(lines, testing::Contains("POPTR"));
    EXPECT_THAT(lines, testing::Contains("POPIN Was [0] Now [0]"));
    EXPECT_EQ(lines.size(), 8u);
    EXPECT_THAT(rows(target, "POPNM", {POPNM::NAMEREF}), ElementsAre("NEW1", "NEW2"));
    EXPECT_THAT(rows(target, "POPTR", {POPTR::ISSUREF}), ElementsAre("       1"));

    // The last two are other spellings of the target: small letters with a final backslash, and a
    // way down into P1 and up again.
    for (const char* same : {"C:\\T", "c:\\t\\", "C:\\T\\P1\\.."})
        EXPECT_THROW(maintenance::copyWholeTables(engine, "P1", same, "C:\\T"), Error) << same;
}

TEST_F(DataMergeTest, WholeTablesCopiedLeaveEveryIndexAgreeingWithItsTable) {
    // The order of documents by the reason of their latest revision reads the revisions, which are copied
    // after the documents.
    addDocument(source, "ARCH", "A-1", "Plan");
    add(source, "POPIV", [](table::Row& row) {
        row.set(POPIV::MADEBY, "ARCH").set(POPIV::CLIENTDRG, "A-1").set(POPIV::REVNO, "A");
        row.set(POPIV::DRGNO, "       1").set(POPIV::DRGRESE, "FC");
    });
    maintenance::copyWholeTables(engine, "P1", "C:\\S", "C:\\T");
    for (const char* name : {"POPIN", "POPIV"})
        EXPECT_THAT(engine.open(tablePath(target, name)).verify(), testing::IsEmpty()) << name;
    // While the documents were being copied A-1 had no revision yet, so its key had no reason in
    // it. It is found under FC only if that index was brought up to date after the revisions
    // arrived.
    EXPECT_EQ(engine.open(tablePath(target, "POPIN")).find(POPIN::POPIN3, "FC").trimmed(POPIN::CLIENTDRG),
              "A-1");
}

TEST_F(DataMergeTest, TheProgramPrintsItsOutcomeAndFailsWithAStatus) {
    addDocument(source, "eng", "E-1", "lower title");
    std::string output;
    // Runs the built program and gives back its exit status. The output is emptied first, so each
    // check sees the text of one run alone.
    const auto merge = [&](const std::vector<std::string>& arguments) {
        output.clear();
        return os::runProgram(files, buildPath("program/KorlithMerge.EXE"), arguments,
                              [&](std::string_view text) { output += text; });
    };
    // One folder is given as a drive path and the other as a path of the host, and both must be
    // understood.
    ASSERT_EQ(merge({"documents", source, files.hostPath(target)}), 0) << output;
    EXPECT_THAT(output, HasSubstr("ENG      | E-1"));
    EXPECT_THAT(output, HasSubstr("1 document(s) added."));

    EXPECT_EQ(merge({"--help"}), 0);
    EXPECT_THAT(output, HasSubstr("KorlithMerge revisions SOURCE TARGET"));
    EXPECT_THAT(output, HasSubstr("SOURCE keeps its own"));
    EXPECT_THAT(output, HasSubstr("a deleted row of SOURCE is merged"));
    // A refused or failed merge ends with status 1, an unknown command with 2, and help counts as
    // success with 0.
    EXPECT_EQ(merge({"tables", "P1", "C:\\T", "C:\\T"}), 1);
    EXPECT_THAT(output, HasSubstr("is the target itself"));
    EXPECT_EQ(merge({"revisions", "C:\\Nowhere", target}), 1);
    EXPECT_THAT(output, HasSubstr("There is no table C:\\Nowhere\\POPIV.DBF"));
    EXPECT_EQ(merge({"merge"}), 2);
}

} // namespace
} // namespace korlith::test
