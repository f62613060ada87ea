/*
 * Checks how a document is looked up and put on the pick list of an issue, against a small
 * register built in the fixture's constructor. A look-up reads the register and the pick list and
 * yields an Addition, which addToPickList then turns into a row, so a test that adds first changes
 * what the next look-up answers. The later tests cover refusals for blank boxes and the search
 * through the rows already picked.
 */
#include "issue/pick_additions.h"
#include "pick_list_project.h"

#include "platform/base/error.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;

/// ARCH A-1 has revisions A, C and B, the last two received on one day; ARCH A-2 is not received yet; ARCHIT
/// A-1 and ENG E-1 have one each.
class PickAdditionsTest : public test::PickListProject {
protected:
    // The order of the receipts matters: they are numbered 1 to 5 as they are made, so C of ARCH
    // A-1 holds 2, ARCHIT A-1 holds 4 and E-1 holds 5. The expected values below spell out these
    // numbers.
    PickAdditionsTest() {
        addDocument({"ARCH", "A-1"}, "GROUND FLOOR PLAN");
        addDocument({"ARCH", "A-2"}, "FIRST FLOOR PLAN");
        addDocument({"ARCHIT", "A-1"}, "SITE PLAN");
        addDocument({"ENG", "E-1"}, "FOUNDATIONS");
        receive({"ARCH", "A-1"}, "A", {2026, 3, 1});
        receive({"ARCH", "A-1"}, "C", {2026, 3, 9});
        receive({"ARCH", "A-1"}, "B", {2026, 3, 9});
        receive({"ARCHIT", "A-1"}, "1", {2026, 3, 2});
        receive({"ENG", "E-1"}, "P1", {2026, 3, 3});
    }

    Addition lookUp(std::string_view madeBy, std::string_view clientDrg) const {
        return lookUpAddition(db(), pickList, madeBy, clientDrg);
    }
};

TEST_F(PickAdditionsTest, ALookUpTakesTheRevisionReceivedLastAndSaysWhyADocumentCannotBeAdded) {
    struct Case {
        std::string madeBy, clientDrg, message, revNo, drgNo;
        bool addable;
    };
    // A-1 of ARCH is listed below once it has been added.
    for (const Case& expected : std::vector<Case>{
             {"arch", "a-1", "Existing Document", "C  ", "       2", true},
             {"ARCHIT", "A-1", "Existing Document", "1  ", "       4", true},
             {"ARCH", "A-2", "Document Not Received Yet! (No Revisions Found)", "", "", false},
             {"ARCH", "A-3", "Document Not Found", "", "", false},
             {"AR", "A-1", "Document Not Found", "", "", false},
         }) {
        // Originator and number are matched whole and in either case: "arch" finds ARCH, while
        // "AR" finds nothing. C wins over B, which came in on the same day and has the later
        // receipt number 3.
        const Addition found = lookUp(expected.madeBy, expected.clientDrg);
        SCOPED_TRACE(expected.madeBy + " " + expected.clientDrg);
        EXPECT_EQ(found.message, expected.message);
        EXPECT_EQ(found.revNo, expected.revNo);
        EXPECT_EQ(found.drgNo, expected.drgNo);
        EXPECT_EQ(found.addable, expected.addable);
    }
    EXPECT_EQ(lookUp("ARCH", "A-1").title, "GROUND FLOOR PLAN");
}

TEST_F(PickAdditionsTest, ADocumentIsAddedOnceTickedAndStaysOnceEvenWhenUnticked) {
    addToPickList(pickList, {"ARCH", "A-1"}, lookUp("ARCH", "A-1"));
    addToPickList(pickList, {"ENG", "E-1"}, lookUp("ENG", "E-1"));
    EXPECT_THAT(pickRows(), ElementsAre("ARCH|A-1|C|2|ticked|", "ENG|E-1|P1|5|ticked|"));

    table::Cursor row = pickList.cursor(TMPIS1);
    // The first row in key order is ARCH A-1. Clearing its tick leaves the row in place, and the
    // look-up refuses on the row, not on the tick.
    row.first();
    row.update([](table::Row& pick) { pick.set(POPIS::FLAG, false); });
    const Addition again = lookUp("ARCH", "A-1");
    EXPECT_EQ(again.message, "Document Already On Transmittal");
    EXPECT_FALSE(again.addable);
    // The same number of another originator is still free.
    EXPECT_TRUE(lookUp("ARCHIT", "A-1").addable);
}

TEST_F(PickAdditionsTest, AnIssuedRevisionIsAddedAsItStands) {
    // E-1 has a single revision, so seeking by the document alone is enough to land on it.
    table::Cursor revision = db().popiv().cursor(POPIV::POPIV1);
    ASSERT_TRUE(revision.seek(DocumentKey("ENG", "E-1").key()));
    revision.update([](table::Row& row) { row.set(POPIV::ISSUED, true); });
    EXPECT_TRUE(lookUp("ENG", "E-1").addable);
    EXPECT_EQ(lookUp("ENG", "E-1").revNo, "P1 ");
}

TEST_F(PickAdditionsTest, BlankBoxesAreRefusedWithTheBoxToGoTo) {
    for (const auto& [madeBy, clientDrg, text] :
         {std::tuple{"", "A-1", "Sorry, you must complete the Originator BEFORE showing details"},
          {"ARCH", "  ", "Sorry, you must complete the Document Number BEFORE showing details"}}) {
        try {
            lookUp(madeBy, clientDrg);
            ADD_FAILURE() << "not refused: " << madeBy << "/" << clientDrg;
        } catch (const Refusal& refusal) {
            // Both sides would otherwise be plain character pointers, and EXPECT_EQ would compare
            // addresses instead of the text.
            EXPECT_EQ(refusal.what(), std::string(text));
        }
    }
}

TEST_F(PickAdditionsTest, FindTakesThePaddedOriginatorAndTheBeginningOfTheNumber) {
    // The rows are stored out of key order, and ARCH A-2 has no revision for a look-up to accept,
    // so the Additions are written by hand. ARCH A-1 ends up as row 3, which tells "first in key
    // order" from "first stored".
    for (const auto& [madeBy, clientDrg] : std::vector<std::pair<std::string, std::string>>{
             {"ARCHIT", "A-1"}, {"ARCH", "A-2"}, {"ARCH", "A-1"}, {"ENG", "E-1"}})
        addToPickList(pickList, {madeBy, clientDrg}, Addition{"", "", "X", "", true});
    const auto rowOf = [this](std::string_view madeBy, std::string_view clientDrg) {
        table::Cursor row = pickList.cursor(TMPIS1);
        row.seek(DocumentKey(madeBy, clientDrg).key());
        return row.rowNumber();
    };
    EXPECT_EQ(findInPickList(pickList, "ARCH", ""), rowOf("ARCH", "A-1"));
    EXPECT_EQ(findInPickList(pickList, "arch", "a-2  "), rowOf("ARCH", "A-2"));
    EXPECT_EQ(findInPickList(pickList, "ARCHIT", "A"), rowOf("ARCHIT", "A-1"));
    // "AR" never finds the documents of ARCH.
    EXPECT_EQ(findInPickList(pickList, "AR", ""), std::nullopt);
    // E-1 is close, but a near miss does not count.
    EXPECT_EQ(findInPickList(pickList, "ENG", "E-2"), std::nullopt);
}

} // namespace
} // namespace korlith::issue
