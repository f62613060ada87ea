/*
 * Checks the rules beneath the transmittal screens by calling them directly on the tables of a
 * project with three transmittals. Most tests change a transmittal through a cursor and then read
 * the stored rows again with stored() and lines(), to see that the change reached the right rows
 * and no others. The details work on copies made by prepareDetails, whose changes have to reach
 * both the copy and the project tables. Rows removed behind an open cursor stand for the work of
 * another workstation.
 */
#include "register_rows.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "database/running_numbers.h"
#include "platform/base/text.h"
#include "platform/table/table.h"
#include "support/child_process.h"
#include "support/program_session.h"
#include "transmittals/transmittal_addition.h"
#include "transmittals/transmittal_details.h"
#include "transmittals/transmittal_register.h"

namespace korlith::transmittals {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The rules of the register, its details and the added line, on the tables of a project.
class TransmittalRulesTest : public testing::Test,
                             protected test::ProgramSession,
                             protected test::TransmittalRows {
protected:
    TransmittalRulesTest() : TransmittalRows(engine) {
        session.project.dataLocation = folder;
        files.makeFolder(session.installation.tempDir);
        storeThreeTransmittals();
    }

    // The underscore is needed because "register" is a reserved word in C++.
    table::Cursor register_(ListOrder order) const { return db->poptr().cursor(indexOrder(order)); }
};

TEST_F(TransmittalRulesTest, PicksAreToggledAndTransmittalsFoundBySerialOrRecipient) {
    const table::Table picks = createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::bySerial});
    const std::string two = runningNumber(2);
    EXPECT_FALSE(isPicked(picks, two));
    // The result is the state after the call: true when the serial is now picked, false when the
    // pick was taken back.
    EXPECT_TRUE(togglePick(picks, two));
    EXPECT_TRUE(isPicked(picks, two));
    EXPECT_FALSE(isPicked(picks, runningNumber(1)));
    EXPECT_FALSE(togglePick(picks, two));
    EXPECT_FALSE(isPicked(picks, two));
    // The serials are picked out of order to show that pickedSerials returns them by serial.
    for (const int serial : {3, 1, 2})
        togglePick(picks, runningNumber(serial));
    EXPECT_THAT(pickedSerials(picks), ElementsAre(runningNumber(1), two, runningNumber(3)));
    // Serial 9 was never picked. It is passed over without an error and not counted, so the result
    // is 2.
    EXPECT_EQ(unpick(picks, {runningNumber(3), runningNumber(1), runningNumber(9)}), 2);
    EXPECT_THAT(pickedSerials(picks), ElementsAre(two));
    togglePick(picks, two);

    table::Cursor bySerial = register_(ListOrder::BySerial);
    // The cursor starts at the far end, so a search that wrongly began at the current row would
    // miss 2.
    bySerial.last();
    EXPECT_TRUE(findTransmittal(bySerial, ListOrder::BySerial, FindFrom::First, "2"));
    EXPECT_EQ(bySerial[POPTR::ISSUREF], two);
    // A search without a hit leaves the cursor on the row it had.
    EXPECT_FALSE(findTransmittal(bySerial, ListOrder::BySerial, FindFrom::First, "9"));
    EXPECT_EQ(bySerial[POPTR::ISSUREF], two);

    table::Cursor byRecipient = register_(ListOrder::ByRecipient);
    byRecipient.last();
    EXPECT_TRUE(findTransmittal(byRecipient, ListOrder::ByRecipient, FindFrom::First, "ARCH"));
    EXPECT_EQ(byRecipient[POPTR::ISSUREF], runningNumber(1));
    // ARCH has transmittals 1 and 3. Searching from the first gives 1, from the last gives 3.
    EXPECT_TRUE(findTransmittal(byRecipient, ListOrder::ByRecipient, FindFrom::Last, "ARCH"));
    EXPECT_EQ(byRecipient[POPTR::ISSUREF], runningNumber(3));
    // "AR" is not a reference of its own.
    EXPECT_FALSE(findTransmittal(byRecipient, ListOrder::ByRecipient, FindFrom::Last, "AR"));
    EXPECT_FALSE(findTransmittal(byRecipient, ListOrder::ByRecipient, FindFrom::First, "ENG"));
    EXPECT_EQ(byRecipient[POPTR::ISSUREF], runningNumber(3));
}

TEST_F(TransmittalRulesTest, BatchReasonAndNumberReachTheTransmittalAndItsLinesOnly) {
    table::Cursor first = stored(1);
    setBatch(*db, first, "x");
    EXPECT_EQ(stored(1)[POPTR::BATCH], "X");
    EXPECT_THAT(lines(1, POPIS::BATCH), ElementsAre("1:X", "3:X"));
    EXPECT_THAT(lines(2, POPIS::BATCH), ElementsAre("1:"));

    changeReason(*db, first, "TN", true);
    EXPECT_EQ(stored(1)[POPTR::DRGRESE], "TN");
    EXPECT_THAT(lines(1, POPIS::DRGRESE), ElementsAre("1:TN", "3:FI"));
    changeReason(*db, first, "FI", false);
    EXPECT_EQ(stored(1)[POPTR::DRGRESE], "FI");
    EXPECT_THAT(lines(1, POPIS::DRGRESE), ElementsAre("1:TN", "3:FI"));
    EXPECT_THAT(lines(2, POPIS::DRGRESE), ElementsAre("1:FC"));
    EXPECT_EQ(cascadeQuestion("FC", "TN"),
              "You have changed the Reason for Issue for this Transmittal.\r"
              "Do you want to update all the documents issued on this transmittal\r"
              "that were sent for FC to TN.");

    // What is typed is trimmed, cut to its last six characters or filled with zeros in front, then
    // padded with blanks to eight: "1234567" gives "234567  " and " 7 " gives "000007  ".
    const std::pair<const char*, const char*> numbers[] = {
        {"12", "000012  "}, {" 7 ", "000007  "}, {"1234567", "234567  "}, {"ab", "0000AB  "}};
    // Inside this loop "stored" is the expected text and hides the fixture's function of that
    // name.
    for (const auto& [typed, stored] : numbers)
        EXPECT_EQ(mciNoFromTyped(upper(typed)), stored) << typed;
    changeMciNo(*db, first, "12");
    EXPECT_EQ(stored(1)[POPTR::MCINO], "000012  ");
    EXPECT_THAT(lines(1, POPIS::MCINO), ElementsAre("1:000012", "3:000012"));
    EXPECT_THAT(lines(3, POPIS::MCINO), ElementsAre("2:000003"));

    // What another program reads of the files.
    const std::string script = R"(
import sys
from dbfread import DBF
for row in DBF(sys.argv[1], encoding="cp1252"):
    print(row["ISSUREF"].strip(), row["DRGNO"].strip(), row["DRGRESE"], row["MCINO"].strip(), row["BATCH"])
)";
    // Lines without a batch end in a blank: print puts a separator in front of the empty last
    // value.
    EXPECT_EQ(test::runPython(script, {files.hostPath(tablePath(folder, "POPIS"))}),
              "1 1 TN 000012 X\n1 3 FI 000012 X\n2 1 FC 000002 \n3 2 FC 000003 \n");
}

TEST_F(TransmittalRulesTest, DeletingTakesTheLinesAndMovesOnAndTheNewestNumberIsGivenAgain) {
    table::Cursor bySerial = register_(ListOrder::BySerial);
    bySerial.seekExact(runningNumber(1));
    EXPECT_EQ(deleteQuestion(bySerial), "Delete This Transmittal\r\nSerial No.: 1\r\nTo: ARCH");
    // The lines go with their transmittal, and the cursor moves on to the next serial, 2. Document
    // 1 is also on transmittal 2, and that line must survive.
    deleteTransmittal(*db, bySerial);
    EXPECT_EQ(bySerial[POPTR::ISSUREF], runningNumber(2));
    EXPECT_FALSE(stored(1));
    EXPECT_THAT(lines(1, POPIS::DRGNO), IsEmpty());
    EXPECT_THAT(lines(2, POPIS::DRGNO), ElementsAre("1:       1"));
    // Deleting a line does not take back the mark that the revision has been issued.
    EXPECT_TRUE(db->popiv().find(POPIV::POPIV2, e100a)[POPIV::ISSUED]);

    bySerial.seekExact(runningNumber(3));
    deleteTransmittal(*db, bySerial);
    // There is no row after 3, so the cursor falls back to the one before it.
    EXPECT_EQ(bySerial[POPTR::ISSUREF], runningNumber(2));
    // The next serial follows the highest one left. With 3 gone that is 2, so 3 is given out
    // again; ARCH has no transmittal left, so its own numbers start again at 1.
    EXPECT_EQ(nextSerialNumber(*db), runningNumber(3));
    EXPECT_EQ(nextRecipientNumber(*db, companyRef("ARCH")), recipientNumber(1));
}

TEST_F(TransmittalRulesTest, ATransmittalDeletedByAnotherWorkstationIsReportedAndNothingIsWritten) {
    // The cursor is placed before the row is removed, so it still points at a transmittal that is
    // gone.
    table::Cursor first = stored(1);
    deleteElsewhere(POPTR::POPTR, runningNumber(1), db->poptr());
    const std::function<void()> changes[] = {
        [&] { setBatch(*db, first, "Z"); },     [&] { changeReason(*db, first, "TN", true); },
        [&] { changeMciNo(*db, first, "9"); },  [&] { saveNotes(first, "Note", ""); },
        [&] { deleteTransmittal(*db, first); },
    };
    for (const auto& change : changes)
        EXPECT_THROW(change(), table::RowGone);
    // The lines are still in the table and could have been written. That they are unchanged shows
    // that a missing transmittal stops a change before it reaches them.
    EXPECT_THAT(lines(1, POPIS::BATCH), ElementsAre("1:", "3:"));
    EXPECT_THAT(lines(1, POPIS::DRGRESE), ElementsAre("1:FC", "3:FI"));
    // Preparing the details and changing the date answer with a message for the user, a Refusal,
    // where the changes above throw RowGone.
    EXPECT_THROW(prepareDetails(session, first, silently), Refusal);

    table::Cursor header = db->poptr().cursor();
    EXPECT_THROW(changeIssueDate(*db, "1", header, Date(2026, 1, 1)), Refusal);
    EXPECT_THAT(lines(1, POPIS::ISSUDATE), ElementsAre("1:01/05/2025", "3:01/05/2025"));
}

TEST_F(TransmittalRulesTest, TheNoteIsRefusedWithoutLinesOrWithoutAnAddress) {
    transmittal(4, "QS", "FC", {});
    EXPECT_TRUE(hasLines(*db, runningNumber(1)));
    EXPECT_NO_THROW(checkHasLines(*db, runningNumber(1), true));
    // The exception is caught by hand because its title and text are checked as well; ADD_FAILURE
    // is reached only when nothing was thrown.
    try {
        // With true the text ends in the advice to look at 'Transmittal Details'. The refusal
        // shown on the details screen itself does without it.
        checkHasLines(*db, runningNumber(4), true);
        ADD_FAILURE();
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.title(), "Unable to Print");
        EXPECT_STREQ(refusal.what(), "Sorry - Korlith cannot print A transmittal with No Documents.\r\n\r\n"
                                     "Review 'Transmittal Details' to verify this.");
    }
    // The address comes back at the full width of its field, so a caller has to trim it before
    // use.
    EXPECT_EQ(checkEmailAddress(*db, companyRef("ARCH")), POPNM::EMAIL.padded("arch@example.com"));
    try {
        checkEmailAddress(*db, companyRef("QS"));
        ADD_FAILURE();
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.title(), "Problem");
        EXPECT_STREQ(refusal.what(), "Sorry - No E-Mail Address defined for QS\r\nSet one up, then retry");
    }
}

TEST_F(TransmittalRulesTest, TheDetailsCopyTheTransmittalAndWriteDatesAndLinesThrough) {
    table::Cursor first = stored(1);
    first.set(POPTR::COMMENT, encodeText("Top\r\nline"));
    std::vector<std::string> told;
    // The callback is told of each line as it is copied, two for this transmittal.
    const DetailsTables tables = prepareDetails(session, first, [&](std::string_view message) {
        told.emplace_back(message);
        return true;
    });
    EXPECT_THAT(told, ElementsAre("Preparing Transmittal - Document:       1",
                                  "Preparing Transmittal - Document:       3"));
    EXPECT_EQ(tables.copy.cursor().first() ? 1 : 0, 1);
    table::Cursor header = tables.header.cursor(detailsHeaderOrder);
    ASSERT_TRUE(header.first());
    EXPECT_EQ(header[POPTR::COMMENT], encodeText("Top\r\nline"));
    EXPECT_EQ(header.trimmed(POPTR::NAMEREF), "ARCH");
    // The header copy leaves the reason blank although the stored transmittal has one, so the
    // reason must not be read from it.
    EXPECT_TRUE(isBlank(header[POPTR::DRGRESE]));

    // The date goes to three places: the header copy, the stored transmittal and all its lines.
    // Transmittal 2 must keep its own.
    changeIssueDate(*db, "1", header, Date(2025, 6, 30));
    EXPECT_EQ(header[POPTR::ISSUDATE], Date(2025, 6, 30));
    EXPECT_EQ(stored(1)[POPTR::ISSUDATE], Date(2025, 6, 30));
    EXPECT_THAT(lines(1, POPIS::ISSUDATE), ElementsAre("1:30/06/2025", "3:30/06/2025"));
    EXPECT_THAT(lines(2, POPIS::ISSUDATE), ElementsAre("1:02/05/2025"));

    table::Cursor line = tables.lines.cursor(detailsLinesOrder);
    ASSERT_TRUE(line.first());
    // The same edit is applied to the line in the list and to the stored line, and true says that
    // both were there.
    EXPECT_TRUE(changeLine(*db, "1", "ARCH", line, [](table::Row& row) { row.set(POPIS::FSCOPIES, 5); }));
    EXPECT_EQ(line[POPIS::FSCOPIES], 5);
    EXPECT_THAT(lines(1, POPIS::FSCOPIES), ElementsAre("1:5", "3:1"));

    // A line that another workstation deleted leaves the list when it is next written.
    deleteElsewhere(POPIS::POPIS1, runningNumber(1) + e100a + companyRef("ARCH"), db->popis());
    // False means that the stored line was gone. Its copy is then dropped from the list, so the
    // cursor has to be placed again before it is used.
    EXPECT_FALSE(changeLine(*db, "1", "ARCH", line, [](table::Row& row) { row.set(POPIS::FSCOPIES, 7); }));
    EXPECT_FALSE(
        tables.lines.cursor(detailsLinesOrder).seek(companyRef("ARCH") + DocumentKey("ENG", "E-100").key()));

    line.first();
    EXPECT_EQ(line.trimmed(POPIS::CLIENTDRG), "E-200");
    // Deleting the last line leaves the cursor on no row, which a caller must check before reading
    // from it. The transmittal stays, and so does the revision's mark as issued.
    EXPECT_TRUE(deleteLine(*db, "1", "ARCH", line));
    EXPECT_FALSE(line.onRow());
    EXPECT_THAT(lines(1, POPIS::DRGNO), IsEmpty());
    EXPECT_TRUE(stored(1));
    EXPECT_TRUE(db->popiv().find(POPIV::POPIV2, e200)[POPIV::ISSUED]);
}

TEST_F(TransmittalRulesTest, TheLookUpTakesTheLatestReceivedRevisionAndRefusesWhatCannotBeAdded) {
    table::Cursor first = stored(1);
    const DetailsTables tables = prepareDetails(session, first, silently);
    // Received on one day, revision C comes after B although its receipt number is lower.
    const std::string c = receive("E-200", "C", Date(2025, 8, 1));
    receive("E-200", "B", Date(2025, 8, 1));

    // An empty originator or a blank number is refused with an exception. A document that is
    // merely unsuitable comes back as a result with a message and addable set to false, as the
    // cases below show.
    EXPECT_THROW(lookUpDocument(*db, tables.lines, "QS", "", "E-200"), Refusal);
    EXPECT_THROW(lookUpDocument(*db, tables.lines, "QS", "ENG", " "), Refusal);
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"ARCH", "E-999", "Document Not Found", false},
        {"ARCH", "E-300", "Document Not Received Yet! (No Revisions Found)", false},
        {"ARCH", "E-200", "Document Already On Transmittal", false},
        {"QS", "e-200", "Existing Document", true},
    };
    // The originator and the number are typed in small letters here and must still be found. E-200
    // is already on the list for ARCH but can be added for QS, because the list is searched by
    // recipient and document together.
    for (const auto& [nameRef, clientDrg, message, addable] : cases) {
        const DocumentToAdd found = lookUpDocument(*db, tables.lines, nameRef, "eng", clientDrg);
        EXPECT_EQ(found.message, message) << clientDrg;
        EXPECT_EQ(found.addable, addable) << clientDrg;
    }
    const DocumentToAdd found = lookUpDocument(*db, tables.lines, "QS", "ENG", "E-200");
    EXPECT_EQ(trimRight(found.drgTitle), "PLAN E-200");
    EXPECT_EQ(trimRight(found.revNo), "C");
    EXPECT_EQ(found.drgNo, c);
}

TEST_F(TransmittalRulesTest, TheOfferedCopiesFollowTheRecipientsDefaultsAndTheDocumentsSize) {
    const DocumentKey document("ENG", "E-100");
    const std::tuple<const char*, const char*> cases[] = {
        {"QS", "1xA1"},          // no defaults
        {"ARCH", "2xA1 & 1xA3"}, // both
        {"ORIG", "Or@A1"},       // the original
        {"RED", "3xA3"},         // only reduced copies, as the full-size line
        {"NOBODY", "1xA1"},      // no company row
    };
    // The defaults give the counts and the document gives the full size. RED takes three reduced
    // copies and no full-size ones, so these move up into the first part and read "3xA3", with no
    // empty part in front.
    for (const auto& [nameRef, expected] : cases)
        EXPECT_EQ(issueType(getIssueType(*db, companyRef(nameRef), document)), expected) << nameRef;
    // Without a reduced size, only-reduced copies stay in the document's size.
    findDocument(*db, document).set(POPIN::DRGSIZE, "A3");
    EXPECT_EQ(issueType(getIssueType(*db, companyRef("RED"), document)), "3xA3");
    // With the document itself at A3, the two full-size copies are offered in that size and the
    // reduced copy is dropped.
    EXPECT_EQ(issueType(getIssueType(*db, companyRef("ARCH"), document)), "2xA3");
}

TEST_F(TransmittalRulesTest, AnAddedLineCarriesTheTransmittalsMarksAndNeedsItsTransmittal) {
    table::Cursor third = stored(3);
    // The batch is set before the line is added, because the line copies it from the transmittal
    // at that moment.
    setBatch(*db, third, "B");
    const DetailsTables tables = prepareDetails(session, third, silently);
    NewLine line{.document = DocumentKey("ENG", "E-200"),
                 .revNo = "1",
                 .drgNo = e200,
                 .drgRese = "",
                 .copies = {-1, "A1", 0, ""}};
    // A line without a reason is refused. The same line goes through once the reason is filled in,
    // and "fi" is stored as FI.
    EXPECT_THROW(addLine(*db, tables.lines, "3", "ARCH", line), Refusal);
    line.drgRese = "fi";
    addLine(*db, tables.lines, "3", "ARCH", line);
    const table::Cursor added = findLine(*db, "3", e200, "ARCH");
    ASSERT_TRUE(added);
    EXPECT_EQ(added[POPIS::FSCOPIES], -1);
    EXPECT_EQ(added[POPIS::DRGRESE], "FI");
    // Batch, number and issue date are not part of NewLine; they are taken from transmittal 3.
    EXPECT_EQ(added[POPIS::BATCH], "B");
    EXPECT_EQ(added[POPIS::MCINO], recipientNumber(3));
    EXPECT_EQ(added[POPIS::ISSUDATE], Date(2025, 5, 3));
    EXPECT_EQ(added.trimmed(POPIS::CLIENTDRG), "E-200");
    // The new line must also appear in the list of the open details, not only in the project's
    // table.
    EXPECT_TRUE(tables.lines.find(detailsLinesOrder, companyRef("ARCH") + DocumentKey("ENG", "E-200").key()));

    // No line is added to a transmittal that another workstation has deleted.
    deleteElsewhere(POPTR::POPTR, runningNumber(3), db->poptr());
    line.document = DocumentKey("ENG", "E-100");
    line.drgNo = e100a;
    EXPECT_THROW(addLine(*db, tables.lines, "3", "ARCH", line), Refusal);
    EXPECT_FALSE(findLine(*db, "3", e100a, "ARCH"));
    // The refused line left nothing behind: there are still only the line of the start and the one
    // added above.
    EXPECT_THAT(lines(3, POPIS::DRGNO), ElementsAre("2:       2", "3:       3"));
}

} // namespace
} // namespace korlith::transmittals
