/*
 * Checks how copies on stored transmittals are summed for the print shop, how a request gets its
 * number and reference, and how transmittals are linked to it. The tests put lines in with addLine
 * and requests in with storeByHand, run the code, then read the tables back as text through
 * requests(), links() and totals(). prepareRegisterRequest runs the whole path: take a reference,
 * store the request, link its transmittals and build the totals. The request in hand stays in
 * session.task, so its fields are checked beside the tables.
 */
#include "core/work_tables.h"
#include "database/company_lookups.h"
#include "database/running_numbers.h"
#include "platform/base/text.h"
#include "transmittals/print_shop_fixture.h"
#include "transmittals/print_shop_requests.h"
#include "transmittals/print_shop_totals.h"

namespace korlith::transmittals {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PrintShopRequestsTest : public test::PrintShopTest {
protected:
    /// The totals of the lines of those transmittals, as the registers build them.
    std::vector<std::string> totalsOf(const std::vector<std::string>& serials) {
        // The result is read back through totals(), so a build has to replace the rows of the
        // build before: asking for 14 after 12 and 13 must give no rows.
        buildTotals(session, collectIssueLines(session, serials));
        return totals();
    }

    /// An answer of the reference dialog that must not be asked.
    static std::optional<std::string> notAsked() {
        // ADD_FAILURE marks the test failed but lets it run on; the empty answer then counts as an
        // abort, so no request is stored by mistake.
        ADD_FAILURE() << "the reference was asked for";
        return std::nullopt;
    }

    // Rows come in POPLO1 order as number|reference|date. The number keeps its leading blanks, the
    // reference loses its padding, and an unset date shows as "  /  /    ".
    std::vector<std::string> requests() const {
        std::vector<std::string> rows;
        for (const table::Cursor& row : session.db().poplo().rows(POPLO::POPLO1))
            rows.push_back(row[POPLO::LPONO] + "|" + row.trimmed(POPLO::LPOREF) + "|" +
                           row[POPLO::ISSUDATE].text(DateOrder::DayMonthYear));
        return rows;
    }
};

TEST_F(PrintShopRequestsTest, TotalsCountCopiesPerRevisionAndSizeAndLeaveOutOriginalsBlindAndBlankSizes) {
    addLine({"12", "ENG", "ARCH", "A-100", "B", 2, "A1"});
    addLine({"13", "QS", "ARCH", "A-100", "B", 1, "A1"});
    // The original sent in A1 adds nothing there; its reduced copies count under the line's own size.
    addLine({"12", "ENG", "ARCH", "A-101", "C", -1, "A1", 2, "A3"});
    // Full-size and reduced copies that fall in one size make one row.
    addLine({"13", "QS", "ARCH", "A-101", "C", 1, "A3"});
    // If the BL line counted, the A1 total would be 6 instead of 3 and the A3 total 4 instead of
    // 3.
    addLine({"12", "ENG", "ENG", "S-1", "1", 3, "A1", 1, "A3", "BL"});
    // Neither the 4 copies in XX nor the 5 in a blank size may give a row or a total.
    addLine({"13", "QS", "ARCH", "A-102", "A", 4, "XX", 5, ""});
    addLine({"13", "QS", "ENG", "S-1", "1", 0, "A1", 0, "A3"});
    // A-100 B in A1 is 2 + 1 over two recipients. A-101 C in A3 is 2 reduced copies plus 1
    // full-size copy, and its -1 in A1 is neither added nor subtracted.
    EXPECT_THAT(totalsOf({"12", "13"}),
                ElementsAre("ARCH|A-100|B|A1|3", "ARCH|A-101|C|A3|3", "total|A1|3", "total|A3|3"));
    EXPECT_THAT(totalsOf({"14"}), IsEmpty());
}

// Three lines of 4000 and 9999 copies give 12000 and 29997, five digits each, so a total field as
// narrow as the line's would cut them.
TEST_F(PrintShopRequestsTest, ATotalAboveTheLinesFourDigitsIsHeldWhole) {
    for (const char* serial : {"1", "2", "3"})
        addLine({serial, "ENG", "ARCH", "A-100", "B", 4000, "A1", 9999, "A3"});
    EXPECT_THAT(totalsOf({"1", "2", "3"}), ElementsAre("ARCH|A-100|B|A1|12000", "ARCH|A-100|B|A3|29997",
                                                       "total|A1|12000", "total|A3|29997"));
}

TEST_F(PrintShopRequestsTest, APrintShopIsAskedOnlyWhenItsRowHasAName) {
    EXPECT_TRUE(printShopNamed(session.db()));
    // A row with a blank name must count the same as no row at all, which the removal below then
    // tests.
    findCompany(session.db(), printShop).set(POPNM::NAME, "");
    EXPECT_FALSE(printShopNamed(session.db()));
    findCompany(session.db(), printShop).remove();
    EXPECT_FALSE(printShopNamed(session.db())) << "no fallback to our own organisation's name";
}

TEST_F(PrintShopRequestsTest, TheSuggestionRaisesTheNumberAfterTheLastSlash) {
    // With no request stored the suggestion is blank at the full width of 30; proposedReference
    // then builds the first one from the project number.
    EXPECT_EQ(suggestReference(session.db()), std::string(30, ' '));
    EXPECT_EQ(trimRight(proposedReference(suggestReference(session.db()), session.project.project)),
              "AB12      /00001");
    EXPECT_EQ(proposedReference("", "A_B12_    ").size(), 30u);
    // Underscores are dropped and trailing blanks kept: the ten characters "A_B12_    " become
    // "AB12" and four blanks before "/00001".
    EXPECT_EQ(trimRight(proposedReference("", "A_B12_    ")), "AB12    /00001");
    // Text that is no number counts as 0, so PO/XYZ gives 00001. Numbers are filled to five digits
    // but may grow to six, and a reference without a slash comes back unchanged. In X/3\4 the "/"
    // wins over the later backslash: the 3 after it is raised to 4 and the rest is dropped.
    const struct {
        const char *last, *suggested;
    } cases[] = {{"PO/00040", "PO/00041"}, {"PO/XYZ", "PO/00001"},      {"PO\\7", "PO\\00008"},
                 {"PO7", "PO7"},           {"A/B/99999", "A/B/100000"}, {"X/3\\4", "X/00004"}};
    for (const auto& example : cases) {
        // The table is emptied for each example, so that the suggestion can come from no other
        // request.
        for (table::Cursor& row : session.db().poplo().rows())
            row.remove();
        storeByHand(example.last, {});
        EXPECT_EQ(suggestReference(session.db()), padRight(example.suggested, 30)) << example.last;
    }
}

TEST_F(PrintShopRequestsTest, StoringLinksOnlyTransmittalsStillWithoutARequest) {
    for (const char* serial : {"12", "13", "14"})
        addLine({serial, "ENG", "ARCH", "A-100", "B", 1, "A1"});
    const std::string other = storeByHand("OTHER/00001", {"13"});
    // 13 already belongs to request 1 and 99 does not exist, so 12 and 14 remain, answered in
    // number order whatever the order asked. The reference is stored in capitals.
    EXPECT_THAT(storeRequest(session, "ab12/00002", {"14", "13", "12", "99"}),
                ElementsAre(runningNumber(12), runningNumber(14)));
    EXPECT_EQ(session.task.lpoNo, runningNumber(2));
    EXPECT_EQ(session.task.lpoRef, padRight("AB12/00002", 30));
    EXPECT_THAT(requests(), ElementsAre("       1|OTHER/00001|01/04/2025", "       2|AB12/00002|06/05/2025"));
    EXPECT_THAT(links(), ElementsAre("12:2", "13:1", "14:2"));
    EXPECT_THAT(coveredSerials(session.db(), "2"), ElementsAre(runningNumber(12), runningNumber(14)));
}

TEST_F(PrintShopRequestsTest, ARequestThatWouldCoverNothingOrReusesAReferenceIsNotStored) {
    addLine({"12", "ENG", "ARCH", "A-100", "B", 1, "A1"});
    storeByHand("OTHER/00001", {"12"});
    // 12 has a request and 40 does not exist, so nothing is left to cover.
    EXPECT_THROW(storeRequest(session, "AB12/00002", {"12", "40"}), Refusal);
    addLine({"13", "ENG", "ARCH", "A-100", "B", 1, "A1"});
    // 13 is free here, so the refusal can come only from the reference, which is compared without
    // regard to case.
    EXPECT_THROW(storeRequest(session, "other/00001", {"13"}), Refusal);
    EXPECT_THAT(requests(), ElementsAre("       1|OTHER/00001|01/04/2025"));
    EXPECT_THAT(links(), ElementsAre("12:1", "13:"));
}

// The reference check and the number must both be taken at the moment of storing. A reference
// accepted earlier in the dialog, or a number fetched then, may since have gone to another
// workstation.
TEST_F(PrintShopRequestsTest, AnotherWorkstationsRequestMadeMeanwhileGetsNeitherTheNumberNorTheReference) {
    for (const char* serial : {"12", "13"})
        addLine({serial, "ENG", "ARCH", "A-100", "B", 1, "A1"});
    // The reference was free when this workstation's dialog accepted it; then the other stored its request.
    ASSERT_FALSE(referenceUsed(session.db(), "AB12/00001"));
    table::Engine otherEngine{files};
    const Database other(otherEngine, folder);
    table::Row request = other.poplo().blankRow();
    request.set(POPLO::LPONO, nextRequestNumber(other)).set(POPLO::LPOREF, "AB12/00001");
    other.poplo().append(request);
    EXPECT_THROW(storeRequest(session, "AB12/00001", {"12"}), Refusal);
    // The refused attempt must have left 12 unlinked, or this second one would have nothing to
    // cover.
    EXPECT_THAT(storeRequest(session, "AB12/00002", {"12"}), ElementsAre(runningNumber(12)));
    EXPECT_THAT(requests(), ElementsAre("       1|AB12/00001|  /  /    ", "       2|AB12/00002|06/05/2025"));
}

TEST_F(PrintShopRequestsTest, RemovingARequestClearsItsLinksAndTheHighestNumberIsGivenAgain) {
    for (const char* serial : {"12", "13", "14"})
        addLine({serial, "ENG", "ARCH", "A-100", "B", 1, "A1"});
    storeByHand("R/00001", {"12"});
    storeByHand("R/00002", {"13", "14"});
    // The next request is given number 2 again, so links left on 13 and 14 would silently attach
    // them to it.
    removeRequest(session.db(), "2");
    EXPECT_THAT(links(), ElementsAre("12:1", "13:", "14:"));
    EXPECT_THAT(requests(), ElementsAre("       1|R/00001|01/04/2025"));
    EXPECT_EQ(nextRequestNumber(session.db()), runningNumber(2));
}

TEST_F(PrintShopRequestsTest, TheRegisterMakesARequestForThePicksOrTheCurrentTransmittalOrTakesItsRequestUp) {
    addLine({"12", "ENG", "ARCH", "A-100", "B", 2, "A1"});
    addLine({"13", "QS", "ARCH", "A-100", "B", 1, "A1", 2, "A3"});
    addLine({"14", "QS", "ENG", "S-1", "1", 1, "A1"});

    // Aborted: nothing stored, the picks stay, no request in hand.
    EXPECT_THAT(prepareRegisterRequest(session, {"13", "12"}, "14", [] { return std::nullopt; }), IsEmpty());
    // A blank reference counts as an abort, just like no answer.
    EXPECT_THAT(prepareRegisterRequest(session, {"13", "12"}, "14", [] { return std::string(30, ' '); }),
                IsEmpty());
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_EQ(session.task.lpoRef, "");

    // Picks win over the current transmittal: 14 stays out. The answer names the picks that went
    // into the request; where nothing was picked, as further down, it is empty although 14 is
    // linked.
    EXPECT_THAT(prepareRegisterRequest(session, {"13", "12"}, "14", [] { return "AB12/00001"; }),
                ElementsAre(runningNumber(12), runningNumber(13)));
    EXPECT_EQ(session.task.copyShopTransList, "12, 13");
    EXPECT_THAT(totals(), ElementsAre("ARCH|A-100|B|A1|3", "ARCH|A-100|B|A3|2", "total|A1|3", "total|A3|2"));

    // Nothing picked, the current transmittal without a request: a request of its own, even for a preview.
    EXPECT_THAT(prepareRegisterRequest(session, {}, runningNumber(14), [] { return "AB12/00002"; }),
                IsEmpty());
    EXPECT_THAT(links(), ElementsAre("12:1", "13:1", "14:2"));
    EXPECT_EQ(session.task.copyShopTransList, "14");

    // Its request taken up again without a question, summed afresh from every transmittal it covers.
    addLine({"12", "ENG", "ENG", "S-1", "1", 5, "A3"});
    // 13 leads to request 1, which also covers 12, so the line just added to 12 counts: A3 rises
    // from 2 to 2 + 5 = 7.
    EXPECT_THAT(prepareRegisterRequest(session, {}, "13", notAsked), IsEmpty());
    EXPECT_EQ(session.task.lpoNo, runningNumber(1));
    EXPECT_EQ(session.task.lpoRef, padRight("AB12/00001", 30));
    EXPECT_EQ(session.task.copyShopTransList, "12, 13");
    EXPECT_THAT(totals(), ElementsAre("ARCH|A-100|B|A1|3", "ARCH|A-100|B|A3|2", "ENG|S-1|1|A3|5",
                                      "total|A1|3", "total|A3|7"));
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(PrintShopRequestsTest, ARequestRefusedWhenStoredLeavesNoRequestInHand) {
    addLine({"12", "ENG", "ARCH", "A-100", "B", 2, "A1"});
    storeByHand("AB12/00001", {});
    // Storing fails after the reference was given, so the reference must not stay in session.task,
    // where it would pass for a stored request.
    EXPECT_THROW(prepareRegisterRequest(session, {"12"}, "12", [] { return "AB12/00001"; }), Refusal);
    EXPECT_EQ(session.task.lpoRef, "");
    EXPECT_THAT(links(), ElementsAre("12:"));
}

} // namespace
} // namespace korlith::transmittals
