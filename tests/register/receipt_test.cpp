/*
 * Covers a received revision from the checks on its entry to storing, editing, deleting and
 * looking it up. Most tests fill a Receipt through the fixture, alter a field or two and pass it
 * to storeReceipt, which writes the document to POPIN and the revision to POPIV. It returns the
 * revision's running number, right-aligned in eight characters, or an empty string when it stored
 * no revision. The last test has two processes store the same receipts in the same files at once.
 */
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "platform/table/engine.h"
#include "register/receipt.h"
#include "register/revision_changes.h"
#include "register_project.h"
#include "support/child_process.h"

#include <set>

namespace korlith::documents {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Receiving : public test::RegisterProject {
protected:
    // Gives a receipt that passes every check, so that a test need only spoil the field it is
    // about. The revision goes through normalRevision to have the padded form in which it is
    // stored and compared.
    static Receipt receipt(std::string_view clientDrg, std::string_view revNo,
                           std::string_view reason = "FC") {
        Receipt receipt;
        receipt.document = DocumentKey("ARCH", clientDrg);
        receipt.title = "GROUND FLOOR PLAN";
        receipt.size = "A1";
        receipt.revNo = normalRevision(revNo);
        receipt.reason = reason;
        receipt.transNo = "T-17";
        receipt.status = "A";
        receipt.received = Date(2026, 3, 2);
        return receipt;
    }

    // Passes no place for an earlier date, so a revision received already comes back as a Refusal.
    std::string store(const Receipt& receipt) { return storeReceipt(db(), receipt, DateOrder::DayMonthYear); }
};

TEST_F(Receiving, ARevisionTakesTheNextNumberAndWritesItsDocument) {
    EXPECT_EQ(store(receipt("A-100", "A")), "       1");
    // Numbers run through the whole project and not per document: A-101 takes 2, and the next
    // revision of A-100 takes 3.
    EXPECT_EQ(store(receipt("A-101", "--")), "       2");
    Receipt retitled = receipt("A-100", "B", "FI");
    // A later receipt also rewrites the title and size of the document it belongs to.
    retitled.title = "GROUND FLOOR PLAN - REVISED";
    retitled.size = "A3";
    EXPECT_EQ(store(retitled), "       3");
    // A new document without a revision takes no number.
    Receipt bare = receipt("A-102", "");
    bare.reason.clear();
    EXPECT_EQ(store(bare), "");

    // A-102 has no line here, yet it appears in the document list below: its document was stored
    // without a revision.
    EXPECT_THAT(revisions(),
                ElementsAre("1|ARCH|A-100|A  |FC|F", "2|ARCH|A-101|-- |FC|F", "3|ARCH|A-100|B  |FI|F"));
    const table::Cursor document = findDocument(db(), {"ARCH", "A-100"});
    EXPECT_EQ(document.trimmed(POPIN::DRGTITLE), "GROUND FLOOR PLAN - REVISED");
    EXPECT_EQ(document.trimmed(POPIN::DRGSIZE), "A3");
    EXPECT_THAT(documentsIn(POPIN::POPIN1), ElementsAre("ARCH|A-100", "ARCH|A-101", "ARCH|A-102"));
    const table::Cursor revision = findReceipt(db(), "       1");
    EXPECT_EQ(revision.trimmed(POPIV::TRANSNO), "T-17");
    EXPECT_EQ(revision[POPIV::DATERECD], Date(2026, 3, 2));
    EXPECT_EQ(revision.trimmed(POPIV::DRGRETE), "A");
    EXPECT_TRUE(revision[POPIV::RETEDATE].empty());
}

TEST_F(Receiving, ARevisionReceivedAlreadyIsRefusedAndNothingIsStored) {
    store(receipt("A-100", "A"));
    Receipt again = receipt("A-100", "A");
    again.title = "SOMETHING ELSE";
    try {
        store(again);
        FAIL() << "stored twice";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.title(), "Existing Revision");
        EXPECT_EQ(std::string(refusal.what()),
                  "This Revision has been received already, on 02/03/2026.\r\nKorlith cannot accept the same "
                  "revision twice.");
    }
    EXPECT_EQ(revisions().size(), 1u);
    // The title is as before, so the refusal came before the document row was written. Titles are
    // read back padded to 100 characters.
    EXPECT_EQ(getTitleByDrgNo(db(), {"ARCH", "A-100"}), padRight("GROUND FLOOR PLAN", 100));

    // The last field of the line is the issued mark. It is set first, so that the F afterwards can
    // only come from markAwaitingIssue.
    setIssued(db(), "1", true);
    markAwaitingIssue(db(), {{"ARCH", "A-100"}, "A"});
    EXPECT_THAT(revisions(), ElementsAre("1|ARCH|A-100|A  |FC|F"));

    // Asked to tell it, the store tells the date instead, with a reason or without one (as for a revision
    // that has been received), and stores nothing; a new revision it stores as ever.
    for (const std::string_view reason : {"FC", ""}) {
        SCOPED_TRACE(reason);
        Receipt told = receipt("A-100", "A", reason);
        told.title = "SOMETHING ELSE";
        // Handing over this optional changes how a duplicate is reported: an empty number and the
        // earlier date, instead of an exception.
        std::optional<Date> receivedAlready;
        EXPECT_EQ(storeReceipt(db(), told, DateOrder::DayMonthYear, &receivedAlready), "");
        EXPECT_EQ(receivedAlready, Date(2026, 3, 2));
    }
    EXPECT_EQ(revisions().size(), 1u);
    EXPECT_EQ(getTitleByDrgNo(db(), {"ARCH", "A-100"}), padRight("GROUND FLOOR PLAN", 100));
    std::optional<Date> receivedAlready;
    // The next number is 2, so neither the refused receipt nor the two that were told the date
    // used one up.
    EXPECT_EQ(storeReceipt(db(), receipt("A-100", "B"), DateOrder::DayMonthYear, &receivedAlready),
              "       2");
    EXPECT_FALSE(receivedAlready);
}

// POPIN3 orders documents by the reason of their latest revision, then by key, so FC comes before
// FI. Storing, editing or deleting a revision can change that reason, and the document's index
// entry must move with it.
TEST_F(Receiving, TheReasonOrderFollowsEveryChangeOfARevision) {
    store(receipt("A-1", "A", "FI"));
    store(receipt("A-2", "A", "FC"));
    EXPECT_THAT(documentsIn(POPIN::POPIN3), ElementsAre("ARCH|A-2", "ARCH|A-1"));
    // A-2 now has FI like A-1, and the key decides between them.
    const std::string latest = store(receipt("A-2", "B", "FI"));
    EXPECT_THAT(documentsIn(POPIN::POPIN3), ElementsAre("ARCH|A-1", "ARCH|A-2"));

    RevisionValues values{"T-1", Date(2026, 3, 2), "B  ", "FC", "PLAN", "A"};
    editReceipt(db(), {"ARCH", "A-2"}, latest, values, DateOrder::DayMonthYear);
    EXPECT_THAT(documentsIn(POPIN::POPIN3), ElementsAre("ARCH|A-2", "ARCH|A-1"));
    values.reason = "FI";
    editReceipt(db(), {"ARCH", "A-2"}, latest, values, DateOrder::DayMonthYear);
    EXPECT_THAT(documentsIn(POPIN::POPIN3), ElementsAre("ARCH|A-1", "ARCH|A-2"));

    // With B gone, revision A is the latest again, and its reason FC puts A-2 back in front.
    deleteReceipt(db(), latest);
    EXPECT_THAT(documentsIn(POPIN::POPIN3), ElementsAre("ARCH|A-2", "ARCH|A-1"));
    EXPECT_THAT(db().popin().verify(), IsEmpty());
}

TEST_F(Receiving, TheChecksComeInTheirOrderAndNameTheBoxToPutRight) {
    // Joins the name of the box and the message into one string, so that each case checks both.
    const auto refusal = [](const Receipt& receipt, bool newDoc, std::string_view revList) -> std::string {
        try {
            checkReceipt(receipt, newDoc, revList);
            return "passes";
        } catch (const Refusal& refusal) {
            return refusal.control() + ": " + refusal.what();
        }
    };
    Receipt full = receipt("A-1", "C");
    // Some receipts lack two things so that the order of the checks shows. noTitle has no size
    // either, and noReason no date; the title and the reason must be reported first. A title of
    // one blank counts as missing.
    Receipt noTitle = full, noSize = full, noRevision = full, noReason = full, noDate = full;
    noTitle.title = " ";
    noTitle.size.clear();
    noSize.size.clear();
    noRevision.revNo = "   ";
    noRevision.reason.clear();
    noReason.reason.clear();
    noReason.received = {};
    noDate.received = {};
    // revList holds the revisions the document has, each padded to three characters and closed by
    // a semicolon.
    const struct {
        Receipt receipt;
        bool newDoc;
        const char* revList;
        std::string expected;
    } cases[] = {
        {noTitle, true, "", "Title: A document Title MUST be specified"},
        {noSize, true, "", "Size: A document Size MUST be specified"},
        {noRevision, true, "", "passes"},
        {noRevision, false, "A  ;",
         "Revision: For existing documents Korlith needs a revision.\r\n(USE '--' FOR DOCUMENTS SUPPLIED "
         "WITHOUT A REVISION NUMBER."},
        {noReason, false, "A  ;", "Reason: For existing documents, Korlith needs a 'Reason for Issue'"},
        {noReason, true, "", "Reason: For existing documents, Korlith needs a 'Reason for Issue'"},
        {noDate, false, "A  ;", "DateRecd: For existing documents, Korlith needs a 'Date'"},
        // A revision that the document has needs neither: the save asks about it instead.
        {noReason, false, "A  ;C  ;", "passes"},
        {full, false, "A  ;", "passes"},
    };
    for (const auto& [receipt, newDoc, revList, expected] : cases)
        EXPECT_EQ(refusal(receipt, newDoc, revList), expected) << revList;
}

// Both limits are themselves allowed: 14 days ahead and 360 days back raise no question, 15 and
// 361 do. An empty date raises none here; a missing date is for checkReceipt to report.
TEST_F(Receiving, OnlyDatesBeyondTwoWeeksAheadOrThreeHundredAndSixtyDaysBackAreQuestioned) {
    const auto title = [&](Date date) {
        const auto question = dateQuestion(date, today);
        return question ? question->second : "";
    };
    EXPECT_EQ(title(today + 14), "");
    EXPECT_EQ(title(today + 15), "Date in Future");
    EXPECT_EQ(title(today - 360), "");
    EXPECT_EQ(title(today - 361), "Date in the Past");
    EXPECT_EQ(title({}), "");
    EXPECT_EQ(
        dateQuestion(today + 15, today)->first,
        "The date you have entered is more than two weeks in the future.\r\nIF THIS IS CORRECT, CLICK ON "
        "THE 'YES' BUTTON - OTHERWISE CLICK 'NO'");
}

// The result is always three characters long. P10X therefore becomes the same revision as P10, and
// a blank entry becomes three blanks, which checkReceipt treats as no revision.
TEST_F(Receiving, ARevisionIsTrimmedCutAndPadded) {
    EXPECT_EQ(normalRevision(" A"), "A  ");
    EXPECT_EQ(normalRevision("P10X"), "P10");
    EXPECT_EQ(normalRevision("  "), "   ");
}

TEST_F(Receiving, TheLookUpListsPreviousRevisionsNewestFirst) {
    EXPECT_FALSE(lookUpDocument(db(), {"ARCH", "A-1"}, DateOrder::DayMonthYear).found);
    addDocument({"ARCH", "A-1"}, "ROOF PLAN", "A3");
    receive({"ARCH", "A-1"}, "A", Date(2026, 1, 5));
    receive({"ARCH", "A-1"}, "C", Date(2026, 2, 9), "FI");
    // B is received after C but on the same date. The list of revisions keeps the order of
    // receipt, A C B, and the text shown runs the other way, B C A.
    receive({"ARCH", "A-1"}, "B", Date(2026, 2, 9));
    const DocumentState state = lookUpDocument(db(), {"ARCH", "A-1"}, DateOrder::DayMonthYear);
    EXPECT_TRUE(state.found);
    EXPECT_EQ(state.title, "ROOF PLAN");
    EXPECT_EQ(state.size, "A3");
    EXPECT_EQ(state.revList, "A  ;C  ;B  ;");
    // The transaction number column is 15 wide and blank, as these receipts were given none. The
    // reason column is filled up to 33 characters: 19 plus 14 blanks for FC, 18 plus 15 for FI.
    const std::string blanks(15, ' ');
    EXPECT_EQ(state.previousRevisions,
              "Previous Revisions\r\nRev  Date Recd   Trans No.        Reason for Issue\r\n"
              "B    09/02/2026  " +
                  blanks + "  FC-FOR CONSTRUCTION" + std::string(14, ' ') + "\r\n" + "C    09/02/2026  " +
                  blanks + "  FI-FOR INFORMATION" + std::string(15, ' ') + "\r\n" + "A    05/01/2026  " +
                  blanks + "  FC-FOR CONSTRUCTION" + std::string(14, ' ') + "\r\n");
}

TEST_F(Receiving, TwoProcessesReceivingTheSameRevisionsStoreEachOnceUnderItsOwnNumber) {
    constexpr int receipts = 120;
    // The test lets go of its own database before the children start. Each child opens an engine
    // of its own, so the two meet only in the files.
    session.closeDatabase();
    const auto receiveAll = [&] {
        table::Engine its(files);
        const Database project(its, "C:\\P1\\");
        for (int number = 0; number < receipts; ++number) {
            // Spreads the 120 receipts over documents D-0 to D-19 with revisions 0 to 5; number
            // 45, for instance, is revision 2 of D-5.
            Receipt each = receipt("D-" + std::to_string(number % 20), std::to_string(number / 20));
            try {
                storeReceipt(project, each, DateOrder::DayMonthYear);
            } catch (const Refusal&) {
                // The other process received it first.
            }
        }
    };
    std::vector<test::ChildProcess> others;
    for (int process = 0; process < 2; ++process)
        others.emplace_back(receiveAll);
    for (test::ChildProcess& other : others)
        EXPECT_EQ(other.wait(), 0);

    std::set<std::string> numbers, revisionKeys;
    for (const table::Cursor& revision : db().popiv().rows()) {
        numbers.insert(revision[POPIV::DRGNO]);
        revisionKeys.insert(RevisionKey(revision).key());
    }
    // Both processes try all 120 receipts. A number given out twice would make this set smaller,
    // and a revision stored twice under two numbers would make it larger.
    EXPECT_EQ(numbers.size(), receipts);
    EXPECT_EQ(revisionKeys.size(), receipts);
    // The padding makes the numbers sort as text in numeric order, so the last is the highest.
    // With 120 different numbers and 120 as the highest, none was skipped.
    EXPECT_EQ(*numbers.rbegin(), runningNumber(receipts));
    EXPECT_EQ(documentsIn(POPIN::POPIN1).size(), 20u);
    EXPECT_THAT(db().popiv().verify(), IsEmpty());
    EXPECT_THAT(db().popin().verify(), IsEmpty());
}

} // namespace
} // namespace korlith::documents
