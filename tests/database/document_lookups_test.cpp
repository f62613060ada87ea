/*
 * Checks the look-ups that lead from a drawing or a receipt number to its latest revision, reason,
 * title and comments. The tests receive revisions through the fixture, and receipt numbers are
 * handed out in sequence, so the expected values depend on the order of the receive calls. A
 * drawing or number that isn't found gives blanks at the field's width, not an error.
 */
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "database/running_numbers.h"
#include "project.h"

namespace korlith::test {
namespace {

using DocumentLookupTest = ThreeDocumentsTest;

TEST(JustPast, TheLastCharacterIsRaisedByOne) {
    EXPECT_EQ(justPast("AB "), "AB!");
    EXPECT_EQ(justPast("A-1"), "A-2");
    EXPECT_EQ(justPast(""), "");
}

TEST_F(DocumentLookupTest, TheLatestRevisionIsTheLastReceivedThenTheHighestReceiptNumber) {
    EXPECT_EQ(getLRevByDrgNo(*db, plan), "   ");
    EXPECT_EQ(getLDocNoByDrgNo(*db, plan), "        ");
    EXPECT_EQ(getLReseByDrgNo(*db, plan), "  ");

    receive(plan, "B", Date());
    EXPECT_EQ(getLRevByDrgNo(*db, plan), "B  "); // undated, but the only one
    receive(plan, "C", Date(2026, 3, 2), "AP");
    receive(plan, "A", Date(2026, 3, 2), "FI"); // same day, higher receipt number
    // Receipts 4 and 5 belong to other drawings, and 4 has the latest date of all, so a search
    // that strayed beyond plan's own rows would show.
    receive(longer, "1", Date(2026, 9, 9), "XX");
    receive(last, "P1", Date(2026, 1, 1), "AB");

    EXPECT_EQ(getLRevByDrgNo(*db, plan), "A  ");
    EXPECT_EQ(getLDocNoByDrgNo(*db, plan), "       3");
    EXPECT_EQ(getLReseByDrgNo(*db, plan), "FI");
    EXPECT_EQ(getLReseByDrgNo(*db, longer), "XX");
    EXPECT_EQ(getLRevByDrgNo(*db, last), "P1 ");
    EXPECT_EQ(getLRevByDrgNo(*db, {"AAA", "1"}), "   ");
    EXPECT_EQ(getLRevByDrgNo(*db, {"ZZZ", "1"}), "   ");

    // On 1 March neither receipt of 2 March counts yet, which leaves the undated number 1.
    EXPECT_EQ(getDocNoByDrgNoAndDate(*db, plan, Date(2026, 3, 1)), "       1");
    EXPECT_EQ(getDocNoByDrgNoAndDate(*db, plan, Date(2030, 1, 1)), "       3");
    EXPECT_EQ(getDocNoByDrgNoAndDate(*db, last, Date(2025, 12, 31)), "        ");
    EXPECT_EQ(getDocNoByDrgNoAndDate(*db, {"NONE", "1"}, Date(2030, 1, 1)), "        ");

    EXPECT_EQ(getTitleByDocNo(*db, "2"), POPIN::DRGTITLE.padded("Ground floor plan"));
    EXPECT_EQ(getCommentsByDocNo(*db, "       3"), "Check%/N%levels");
    EXPECT_EQ(getTitleByDocNo(*db, "99"), POPIN::DRGTITLE.padded(""));
    EXPECT_EQ(getDrgNoByDocNo(*db, "       4"), POPIV::CLIENTDRG.padded("A-10"));
    EXPECT_EQ(getReseByDocNo(*db, "       2"), "AP");
    EXPECT_EQ(getTitleByDrgNo(*db, longer), POPIN::DRGTITLE.padded("First floor plan"));
}

TEST_F(DocumentLookupTest, AReceiptNumberFollowsTheHighestAndComesBackWhenThatIsDeleted) {
    EXPECT_EQ(getNewDocNo(*db), "       1");
    // Going up to 10 tests the alignment: as bare text "10" sorts before "9", but padded to eight
    // places it comes after.
    for (int number = 1; number <= 10; ++number)
        receive(plan, std::to_string(number), Date(2026, 1, number));
    EXPECT_EQ(getNewDocNo(*db), "      11");
    table::Cursor highest = db->popiv().find(POPIV::POPIV2, runningNumber(10));
    // The next number is derived from the highest one left, so with 10 gone, 9 gives 10 again.
    deleteRevision(*db, highest);
    EXPECT_EQ(getNewDocNo(*db), "      10");
    EXPECT_EQ(receive(plan, "X", Date(2026, 2, 1)), "      10");
}

} // namespace
} // namespace korlith::test
