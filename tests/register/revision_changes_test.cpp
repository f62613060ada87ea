/*
 * Runs edits, additions and deletions of document receipts against a small register and compares
 * the stored rows, the title and the refusal texts. The fixture builds one document with receipts
 * A and B and puts issue lines on A alone; the tests change that through free functions and read
 * the tables back. Refusals arrive as exceptions and become strings, so a test can check the
 * wording as well as that nothing was written. The last test keeps a separate revision list in
 * step, which takes a sync call after a change to the register.
 */
#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "register/revision_changes.h"
#include "register/revision_list.h"
#include "register_project.h"

namespace korlith::documents {
namespace {

using testing::ElementsAre;

/// A document with two revisions, the first issued to one recipient.
class RevisionChanges : public test::RegisterProject {
protected:
    // The order matters: receipts are numbered as they are stored, so `first` is 1 and `second` is
    // 2, and the expected rows rely on it.
    RevisionChanges() {
        addDocument(document, "FIRST FLOOR PLAN");
        first = receive(document, "A", Date(2026, 1, 5));
        second = receive(document, "B", Date(2026, 2, 9));
        addLine(first, "ENG     ");
        addLine(first, "ARCH    ");
    }

    // The values differ from those stored at receipt, such as 6 January for 5 January and FI for
    // FC, so a write that slipped through a refusal would show in the row or the title.
    RevisionValues values(std::string_view revNo) const {
        return {"T-9", Date(2026, 1, 6), std::string(revNo), "FI", "FIRST FLOOR PLAN (REVISED)", "B"};
    }

    // Answers "done" when nothing is thrown. An exception other than Refusal is not caught and
    // fails the test.
    std::string refusalOf(const std::function<void()>& change) {
        try {
            change();
            return "done";
        } catch (const Refusal& refusal) {
            return refusal.title() + ": " + refusal.what();
        }
    }

    // REVNO is left untrimmed so that its padding to three characters is checked too: "A1" must
    // read back as "A1 ".
    std::vector<std::string> lineRevisions() const {
        std::vector<std::string> rows;
        for (const table::Cursor& line : db().popis().rows(POPIS::POPIS))
            rows.push_back(trim(line[POPIS::DRGNO]) + "|" + line[POPIS::REVNO] + "|" +
                           line.trimmed(POPIS::NAMEREF));
        return rows;
    }

    const DocumentKey document{"ARCH", "A-200"};
    std::string first, second;
};

TEST_F(RevisionChanges, AnEditCorrectsTheReceiptAndCarriesTheRevisionToItsIssueLines) {
    // Set before the edit, so that the check of ISSUED below proves the edit keeps it.
    setIssued(db(), first, true);
    editReceipt(db(), document, first, values("A1"), DateOrder::DayMonthYear);
    const table::Cursor receipt = findReceipt(db(), first);
    EXPECT_EQ(receipt[POPIV::REVNO], "A1 ");
    EXPECT_EQ(receipt.trimmed(POPIV::TRANSNO), "T-9");
    EXPECT_EQ(receipt[POPIV::DATERECD], Date(2026, 1, 6));
    EXPECT_EQ(receipt[POPIV::DRGRESE], "FI");
    EXPECT_EQ(receipt[POPIV::DRGRETE], "B ");
    EXPECT_TRUE(receipt[POPIV::ISSUED]);
    EXPECT_THAT(lineRevisions(), ElementsAre("1|A1 |ENG", "1|A1 |ARCH"));
    EXPECT_EQ(getTitleByDrgNo(db(), document), padRight("FIRST FLOOR PLAN (REVISED)", 100));
}

TEST_F(RevisionChanges, AnEditCannotGiveAReceiptTheRevisionOfAnother) {
    EXPECT_EQ(
        refusalOf([&] { editReceipt(db(), document, first, values("B"), DateOrder::DayMonthYear); }),
        "Existing Revision: This document already has a revision B, received on 09/02/2026.\r\nTwo receipts "
        "of one document cannot hold the same revision.");
    // The refusal must come before any write: the row still has A and FC, and the title that the
    // values would have revised is unchanged.
    EXPECT_THAT(revisions(), ElementsAre("1|ARCH|A-200|A  |FC|F", "2|ARCH|A-200|B  |FC|F"));
    EXPECT_EQ(getTitleByDrgNo(db(), document), padRight("FIRST FLOOR PLAN", 100));
    // Its own revision it may keep.
    EXPECT_EQ(refusalOf([&] { editReceipt(db(), document, first, values("A"), DateOrder::DayMonthYear); }),
              "done");
}

TEST_F(RevisionChanges, AChangeToARevisionDeletedElsewhereIsReportedNotSaved) {
    // Removed straight from the table, past deleteReceipt(), to stand for a deletion elsewhere
    // while `second` still holds the number.
    findReceipt(db(), second).remove();
    const std::string gone =
        "Error: This revision has been deleted at another workstation; the change has not "
        "been saved.";
    EXPECT_EQ(refusalOf([&] { editReceipt(db(), document, second, values("C"), DateOrder::DayMonthYear); }),
              gone);
    EXPECT_EQ(refusalOf([&] { setIssued(db(), second, true); }), gone);
    EXPECT_EQ(refusalOf([&] { clearFileName(db(), second); }), gone);
    EXPECT_THAT(revisions(), ElementsAre("1|ARCH|A-200|A  |FC|F"));
    EXPECT_EQ(getTitleByDrgNo(db(), document), padRight("FIRST FLOOR PLAN", 100));
}

TEST_F(RevisionChanges, ARevisionWithIssueLinesIsNotDeleted) {
    const std::string refused =
        "Unable to Delete: Unable To Delete - Issues Exist.\r\nDelete distribution first "
        "- then delete revision";
    EXPECT_EQ(refusalOf([&] { deleteReceipt(db(), first); }), refused);
    EXPECT_EQ(refusalOf([&] { deleteReceipt(db(), second); }), "done");
    EXPECT_THAT(revisions(), ElementsAre("1|ARCH|A-200|A  |FC|F"));
    for (table::Cursor& line : db().popis().rows())
        line.remove();
    EXPECT_EQ(refusalOf([&] { deleteReceipt(db(), first); }), "done");
    EXPECT_THAT(revisions(), ElementsAre());
    // The document stays.
    EXPECT_TRUE(findDocument(db(), document));
}

TEST_F(RevisionChanges, AFurtherRevisionIsAddedOnceAndARepeatIsAnswered) {
    const Addition added = addFurtherRevision(db(), document, values(" C"));
    EXPECT_EQ(added.drgNo, "       3");
    EXPECT_FALSE(added.existing);
    // The repeat stores nothing: it answers number 3 again and hands back the receipt already
    // there, which is how a caller tells it from a new one.
    const Addition repeat = addFurtherRevision(db(), document, values(" C"));
    EXPECT_EQ(repeat.drgNo, "       3");
    ASSERT_TRUE(repeat.existing);
    EXPECT_EQ((*repeat.existing)[POPIV::DATERECD], Date(2026, 1, 6));
    // Stored as typed, its leading blank included.
    EXPECT_THAT(revisions(),
                ElementsAre("1|ARCH|A-200|A  |FC|F", "2|ARCH|A-200|B  |FC|F", "3|ARCH|A-200| C |FI|F"));

    RevisionValues missing = values("");
    EXPECT_EQ(refusalOf([&] { addFurtherRevision(db(), document, missing); }),
              "Error: Sorry, you must complete the Revision");
    // Each attempt starts from complete values with one field emptied, so the message must name
    // that field.
    missing = values("D");
    missing.received = {};
    EXPECT_EQ(refusalOf([&] { addFurtherRevision(db(), document, missing); }),
              "Error: Sorry, you must complete the Date");
    missing = values("D");
    missing.reason = "";
    EXPECT_EQ(refusalOf([&] { addFurtherRevision(db(), document, missing); }),
              "Error: Sorry, you must complete the Reason for Issue (to us)");
    EXPECT_EQ(refusalOf([&] {
                  addFurtherRevision(db(), {"ARCH", "NONE"}, values("D"));
              }),
              "Error: Sorry, Cannot Add using this method");
}

TEST_F(RevisionChanges, TheListIsNewestFirstAndFollowsEachChange) {
    // Received on the same day as B, so the date alone cannot settle the order; the higher receipt
    // number, 3, comes first.
    const std::string sameDay = receive(document, "C", Date(2026, 2, 9));
    const table::Table list = createRevisionList(session);
    fillRevisionList(db(), list, document);
    const auto listed = [&] {
        std::vector<std::string> rows;
        for (const table::Cursor& row : list.rows(TMPIV))
            rows.push_back(trim(row[POPIV::DRGNO]) + "|" + row.trimmed(POPIV::REVNO));
        return rows;
    };
    EXPECT_THAT(listed(), ElementsAre("3|C", "2|B", "1|A"));

    RevisionValues moved = values("A");
    moved.received = Date(2026, 3, 1);
    // editReceipt() is not given the list. The row takes its new place at the top, for 1 March,
    // when syncListRow() runs.
    editReceipt(db(), document, first, moved, DateOrder::DayMonthYear);
    EXPECT_EQ(trim(syncListRow(db(), list, first)[POPIV::DRGNO]), "1");
    EXPECT_THAT(listed(), ElementsAre("1|A", "3|C", "2|B"));

    deleteReceipt(db(), sameDay);
    // With the receipt gone, the sync takes its row out of the list and answers an empty cursor.
    EXPECT_FALSE(syncListRow(db(), list, sameDay));
    EXPECT_THAT(listed(), ElementsAre("1|A", "2|B"));
}

} // namespace
} // namespace korlith::documents
