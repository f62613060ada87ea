/*
 * Exercises saved issue lists: ticked rows of the pick list go out as comma-separated lines, files
 * are read back against the register, ticks pass to the revisions and the ticked rows are printed.
 * The usual path is to receive revisions, take an empty pick list from createIssueTables, fill it,
 * then save or restore and compare exact bytes or the text from picks. A restore looks its lines
 * up in the register, so revisions have to be received before the file is read. The order of the
 * receive calls matters too, as receipt numbers count up from 1 and appear in the expected
 * results.
 */
#include "core/pick_lists.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "issue/awaiting_issue.h"
#include "issue/issue_fixture.h"
#include "issue/pick_list_report.h"
#include "issue/saved_lists.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "support/child_process.h"
#include "support/faulty_calls.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class SavedListTest : public test::IssueTest {
protected:
    // Returns what is on the disk after the write, not what was meant to go there. With the
    // default name a second save goes over the first file, which the replacement test relies on.
    std::string save(const table::Table& pickList, std::string_view name = "LIST") {
        const std::string path = std::string("C:\\P1\\IssueLists\\") + std::string(name) + ".CSV";
        saveIssueList(files, path, pickList);
        return files.read(path);
    }

    /// Restores a list of these bytes into the pick list.
    ListRestored restoreInto(const table::Table& pickList, std::string_view bytes, RestoreOption option) {
        // The same file is overwritten on every call, while the caller keeps the pick list and can
        // restore into it a second time.
        files.write(listFile, bytes);
        return restoreIssueList(db(), files, listFile, pickList, option);
    }

    // Starts from new, empty tables, so the rows returned come from these bytes alone and not from
    // an earlier restore in the same test.
    std::vector<std::string> restore(std::string_view bytes, RestoreOption option, int expected) {
        const table::Table pickList = createIssueTables(session);
        EXPECT_EQ(restoreInto(pickList, bytes, option).picked, expected);
        return picks(pickList);
    }

    // The message about broken lines quotes this path in full.
    const std::string listFile = "C:\\P1\\IssueLists\\RESTORED.CSV";
};

TEST_F(SavedListTest, TheFileHoldsEveryTickedRowInListOrderAndComesBackWithItsQuotes) {
    const std::string quoted = receive("ARCH", "A-\"7\", EAST", "B");
    const std::string plain = receive("ARCH", "A-1", "C");
    receive("ENG", "E-1", "A");
    const table::Table pickList = createIssueTables(session);
    EXPECT_EQ(pickRevisionsAwaitingIssue(db(), pickList, [](std::string_view) { return true; }), 3);
    // Unticking ENG leaves three rows in the list but two to save. The seek finds a row by the
    // beginning of its key, which is the originator padded to eight characters and then the
    // document number.
    table::Cursor row = pickList.cursor(TMPIS1);
    ASSERT_TRUE(row.seek("ENG"));
    row.set(POPIS::FLAG, false);
    // The columns that the issue screens leave empty keep whatever a row holds.
    ASSERT_TRUE(row.seek("ARCH    A-1"));
    row.update([](table::Row& changed) {
        changed.set(POPIS::FSCOPIES, int64_t(-1))
            .set(POPIS::ISSUDATE, Date(2026, 3, 9))
            .set(POPIS::BATCH, "Z");
    });

    const std::string bytes = save(pickList);
    // Quotes inside a value are doubled and its comma stays within the quotes. Dates, numbers and
    // flags stand bare: 9 March 2026 is 20260309 and an empty date is /  /. A receipt number is
    // right-aligned in eight characters, so seven blanks and the last digit hold only while the
    // numbers stay below 10. A-"7" comes before A-1 because the quote sorts before the digit.
    EXPECT_EQ(bytes, "\"ARCH\",\"A-\"\"7\"\", EAST\",\"B\",\"       " + quoted.substr(7) +
                         "\",\"\",\"\",/  /,\"FC\",\"\",/  /,\"\",0,\"\",0,\"\",T,\"\"\r\n"
                         "\"ARCH\",\"A-1\",\"C\",\"       " +
                         plain.substr(7) +
                         "\",\"\",\"\",20260309,\"FC\",\"\",/  /,\"\",-1,\"\",0,\"\",T,\"Z\"\r\n");

    // The picks text shows the receipt number without its leading blanks, hence the trip through
    // stoi.
    EXPECT_THAT(restore(bytes, RestoreOption::SavedRevisions, 2),
                ElementsAre("ARCH|A-\"7\", EAST|B|" + std::to_string(std::stoi(quoted)) + "|FC|T",
                            "ARCH|A-1|C|" + std::to_string(std::stoi(plain)) + "|FC|T"));
    // What nothing reads is kept for a later save.
    const table::Table again = createIssueTables(session);
    // The date, the -1 copies and the batch Z do not show in the picks text; only a second save
    // that gives identical bytes proves that they came back.
    restoreInto(again, bytes, RestoreOption::SavedRevisions);
    EXPECT_EQ(save(again, "AGAIN"), bytes);
}

TEST_F(SavedListTest, ARestoreKeepsOneRevisionOfEachDocumentThatTheRegisterStillHas) {
    // B is received before A and also stands first in the file, so getting A back can only come
    // from character order, not from receipt or file order.
    const std::string b = receive("ARCH", "A-1", "B", "FI");
    const std::string a = receive("ARCH", "A-1", "A");
    const std::string c = receive("ARCH", "A-1", "C", "FI");
    const std::string e = receive("ENG", "E-1", "P1");
    // The B line carries a receipt number and reason that the register does not have and an F
    // flag, yet a restored row is always expected ticked. The A line ends after three values,
    // which is enough to find a revision. The last byte is the end-of-file character of DOS text
    // files.
    const std::string file =
        // A heading line, lower-case numbers and revisions that are not registered match nothing.
        "MADEBY,CLIENTDRG,REVNO,DRGNO\r\n"
        "\"ARCH\",\"A-1\",\"B\",\"99999999\",\"\",\"\",/  /,\"ZZ\",\"\",/  /,\"\",0,\"\",0,\"\",F,\"\"\r\n"
        "\"ARCH\",\"A-1\",\"A\"\r\n"
        "\r\n"
        "\"ENG\",\"E-1\",\"P9\"\r\n"
        "\"arch\",\"a-2\",\"A\"\r\n"
        "\x1a";
    const auto n = [](const std::string& drgNo) { return std::to_string(std::stoi(drgNo)); };
    // Under the saved revisions the first in character order; the receipt number and reason are the
    // register's.
    EXPECT_THAT(restore(file, RestoreOption::SavedRevisions, 1), ElementsAre("ARCH|A-1|A|" + n(a) + "|FC|T"));
    // Under the current revisions each document's latest, whichever the file named.
    EXPECT_THAT(restore(file, RestoreOption::CurrentRevisions, 2),
                ElementsAre("ARCH|A-1|C|" + n(c) + "|FI|T", "ENG|E-1|P1|" + n(e) + "|FC|T"));
    // An empty list restores nothing.
    EXPECT_THAT(restore("", RestoreOption::SavedRevisions, 0), ElementsAre());
    (void)b;
}

TEST_F(SavedListTest, AListOfOriginatorsAndNumbersOnlyOrOfAHeadingAloneIsRestoredNotTurnedDown) {
    receive("ARCH", "A-1", "A");
    const std::string c = receive("ARCH", "A-1", "C", "FI");
    const std::string e = receive("ENG", "E-1", "P1");
    // One line is quoted and the other bare; both have to be understood.
    const std::string numbersOnly = "\"ARCH\",\"A-1\"\r\nENG,E-1\r\n";
    EXPECT_THAT(restore(numbersOnly, RestoreOption::CurrentRevisions, 2),
                ElementsAre("ARCH|A-1|C|" + trim(c) + "|FI|T", "ENG|E-1|P1|" + trim(e) + "|FC|T"));
    // Without a revision to name, the saved revisions find none.
    EXPECT_THAT(restore(numbersOnly, RestoreOption::SavedRevisions, 0), ElementsAre());
    for (const char* heading :
         {"\"MADEBY\",\"CLIENTDRG\",\"REVNO\",\"DRGNO\"\r\n", "Originator,Document No\r\n"})
        EXPECT_THAT(restore(heading, RestoreOption::CurrentRevisions, 0), ElementsAre()) << heading;
}

TEST_F(SavedListTest, ALineBreakInARowStaysOnItsLineAndABrokenLineIsNamedAndLeftOut) {
    const std::string a = receive("ARCH", "A-1", "A");
    table::Row row = createIssueTables(session).blankRow();
    // A carriage return and line feed together become one blank, so A- and 1 give "A- 1", and a
    // value that is nothing but a break comes out empty.
    row.set(POPIS::MADEBY, "ARCH").set(POPIS::CLIENTDRG, "A-\r\n1").set(POPIS::BATCH, "\n");
    // The row is not ticked and still gives a line, with F: leaving out unticked rows is not the
    // work of savedListLine.
    EXPECT_EQ(savedListLine(row),
              "\"ARCH\",\"A- 1\",\"\",\"\",\"\",\"\",/  /,\"\",\"\",/  /,\"\",0,\"\",0,\"\",F,\"\"\r\n");

    // A list whose line was broken by another program: neither half gives a row.
    const table::Table pickList = createIssueTables(session);
    const ListRestored restored = restoreInto(
        pickList, "\"ARCH\",\"A-\r\n1\",\"A\"\r\n\"ARCH\",\"A-1\",\"A\"\r\n", RestoreOption::SavedRevisions);
    EXPECT_EQ(restored.picked, 1);
    EXPECT_THAT(picks(pickList), ElementsAre("ARCH|A-1|A|" + trim(a) + "|FC|T"));
    EXPECT_EQ(restored.brokenLines,
              "Lines 1 and 2 of " + listFile + " are not whole records, and nothing of them has been read.");
}

// The last list needs the s suffix because its bytes contain zeros: made from a plain literal, the
// string would end after four bytes and lose the ARCH line that is to be found.
TEST_F(SavedListTest, AnyFileIsReadAsAListAndWhatMatchesNoRevisionIsLeftOut) {
    using namespace std::string_literals;
    const std::string a = receive("ARCH", "A-1", "A");
    const std::vector<std::string> found = {"ARCH|A-1|A|" + trim(a) + "|FC|T"};
    // A heading of one value, or one alone, is a line like any other; so is every line of a letter or of
    // a file that is no text at all.
    const std::pair<std::string, std::vector<std::string>> lists[] = {
        {"Drawings for tender\r\n\"ARCH\",\"A-1\",\"A\"\r\n", found},
        {"\"MADEBY\"\r\n", {}},
        {"Dear Sir,\r\nPlease find enclosed our drawings for approval.\r\n", {}},
        {"PK\x03\x04\0\0\x14\0binary\r\n\"ARCH\",\"A-1\",\"A\",\"\0\"\r\n"s, found},
    };
    for (const auto& [bytes, rows] : lists)
        EXPECT_EQ(restore(bytes, RestoreOption::SavedRevisions, static_cast<int>(rows.size())), rows)
            << bytes;
    // Restored into a list that holds rows already, nothing of them is lost.
    const table::Table pickList = createIssueTables(session);
    restoreInto(pickList, "\"ARCH\",\"A-1\",\"A\"\r\n", RestoreOption::SavedRevisions);
    // The count is of the rows that this call picked, 0 here, although the list still holds one.
    EXPECT_EQ(restoreInto(pickList, "\"MADEBY\"\r\n", RestoreOption::SavedRevisions).picked, 0);
    EXPECT_EQ(picks(pickList), found);
}

TEST_F(SavedListTest, AnEarlierListIsReplacedOnlyByAWholeNewOne) {
    receive("ARCH", "A-1", "A");
    receive("ARCH", "A-2", "A");
    const table::Table pickList = createIssueTables(session);
    pickRevisionsAwaitingIssue(db(), pickList, [](std::string_view) { return true; });
    const std::string both = save(pickList);
    table::Cursor row = pickList.cursor(TMPIS1);
    row.first();
    row.set(POPIS::FLAG, false);
    // With A-1 unticked the new file is the old one less its first line, so a shorter list leaves
    // no tail of the longer one behind.
    EXPECT_EQ(save(pickList), both.substr(both.find("\r\n") + 2));
    // A disk that fills up while the new list is written leaves the earlier one whole.
    const std::string one = files.read("C:\\P1\\IssueLists\\LIST.CSV");
    // Ticked again, the list would now save two lines where the file has one, so a partly or fully
    // replaced file could not pass for the earlier one.
    row.set(POPIS::FLAG, true);
    home.faults.failAfter(1, test::FaultyCalls::Fault::FromThenOn);
    EXPECT_THROW(save(pickList), Error);
    // Shows that the error came from the injected fault and not from something else. The fault is
    // healed before the file is read again.
    EXPECT_TRUE(home.faults.struck());
    home.faults.heal();
    EXPECT_EQ(files.read("C:\\P1\\IssueLists\\LIST.CSV"), one);
    // The cursor is still on the first row; the second is unticked after it.
    row.set(POPIS::FLAG, false);
    // Nothing ticked writes an empty list, which exists.
    row.next();
    row.set(POPIS::FLAG, false);
    EXPECT_EQ(save(pickList), "");
    // A folder that is not there: the write fails and says so.
    EXPECT_THROW(saveIssueList(files, "C:\\NOWHERE\\LIST.CSV", pickList), Error);
    EXPECT_FALSE(files.fileExists("C:\\NOWHERE\\LIST.CSV"));
}

TEST_F(SavedListTest, OnlyARealCsvEndingIsCutFromTheName) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\P1\\ISSUELISTS\\MARCH.CSV", "MARCH"},
        {"C:\\P1\\march.csv", "march"},
        {"C:\\P1\\NOTES.TXT", "NOTES.TXT"},
        {"C:\\P1\\AB", "AB"},
        {"D:LIST.CSV", "LIST"},
        {"C:\\P1\\.CSV", ""},
    };
    // The ending is cut in either case of letters, and another ending stays part of the name. AB
    // is shorter than the ending itself, a drive colon ends the folder as a backslash does, and a
    // file called only .CSV has an empty name.
    for (const auto& [path, name] : cases)
        EXPECT_EQ(listName(path), name) << path;
    EXPECT_EQ(listFolder("C:\\P1\\ISSUELISTS\\MARCH.CSV"), "C:\\P1\\ISSUELISTS\\");
    // The folder is put in capitals, loses its trailing blanks and gains a closing backslash; the
    // name keeps its letters as given.
    EXPECT_EQ(listPath("c:\\p1\\lists  ", "March"), "C:\\P1\\LISTS\\March.CSV");

    // Until a folder has been remembered, the answer is the one inside the project's own folder.
    EXPECT_EQ(savedListFolder(session), "C:\\P1\\IssueLists\\");
    rememberListFolder(db(), "d:\\shared\\lists");
    EXPECT_EQ(savedListFolder(session), "D:\\SHARED\\LISTS\\");
    // The description comes back at its full width: 11 characters and 19 blanks.
    EXPECT_EQ(getDescByRef(db(), "1IL"), padRight("Issue Lists", 30));
}

TEST_F(SavedListTest, TicksAreWrittenToTheRevisionsAtOnce) {
    const std::string a = receive("ARCH", "A-1", "A");
    const std::string b = receive("ARCH", "A-2", "A");
    const table::Table pickList = createIssueTables(session);
    pickRevisionsAwaitingIssue(db(), pickList, [](std::string_view) { return true; });
    table::Cursor row = pickList.cursor(TMPIS1);
    row.first();
    // The result is the change to make to a running count of picked documents: -1 for a tick taken
    // away, 1 for one set.
    EXPECT_EQ(tickRevision(db(), row, false), -1);
    EXPECT_FALSE(awaiting(a));
    EXPECT_EQ(tickRevision(db(), row, true), 1);
    EXPECT_TRUE(awaiting(a));
    // A revision deleted meanwhile changes no count.
    table::Cursor gone = findReceipt(db(), b);
    deleteRevision(db(), gone);
    row.next();
    // The flag in the list is cleared even though there is no revision left to write to, and the
    // count stays as it was.
    EXPECT_EQ(tickRevision(db(), row, false), 0);
    EXPECT_FALSE(row[POPIS::FLAG]);

    EXPECT_EQ(tickAllRevisions(db(), pickList, false), 0);
    EXPECT_FALSE(awaiting(a));
    // The total is of rows in the list, so it is 2 although the revision of A-2 has been deleted.
    EXPECT_EQ(tickAllRevisions(db(), pickList, true), 2);
    EXPECT_TRUE(awaiting(a));
    EXPECT_EQ(pickedMessage(12), "No of Documents Picked: 12");
}

TEST_F(SavedListTest, TheListPrintsOnlyTheTickedRowsByOriginator) {
    receive("ARCH", "A-1", "A");
    receive("ARCH", "A-2", "B");
    receive("ENG", "E-9", "C");
    const table::Table pickList = createIssueTables(session);
    pickRevisionsAwaitingIssue(db(), pickList, [](std::string_view) { return true; });
    table::Cursor row = pickList.cursor(TMPIS1);
    ASSERT_TRUE(row.seek("ARCH    A-2"));
    // Only the row in the list is changed, not the revision, so the report has to go by the list's
    // own flag.
    row.set(POPIS::FLAG, false);

    test::writePdf(files, pickListReport(session, pickList, "Documents Awaiting Issue"), "C:\\ISSUOUTS.PDF");
    const std::string pdf = files.hostPath("C:\\ISSUOUTS.PDF");
    const std::vector<std::string> pages = test::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr("Documents Awaiting Issue"));
    EXPECT_THAT(pages[0], HasSubstr("ARCH Harbour Architects\nA-1 A PLAN OF A-1 FC 1"));
    // The closing 3 is the receipt number, E-9 being the third received; it is not a line count,
    // as only two rows are printed.
    EXPECT_THAT(pages[0], HasSubstr("E-9 C PLAN OF E-9 FC 3"));
    EXPECT_THAT(pages[0], Not(HasSubstr("A-2")));
    EXPECT_THAT(pages[0], HasSubstr("2 documents"));
    // With the variable set, the page is also drawn as a picture to look at. The test does not
    // depend on the outcome.
    if (const char* pictures = std::getenv("KORLITH_PICTURES"))
        test::runCommand({"pdftoppm", "-png", "-r", "80", pdf, std::string(pictures) + "/ISSUOUTS"});
}

} // namespace
} // namespace korlith::issue
