/*
 * Builds distributions from one small issue history and checks who is given which revision, for
 * what reason and in how many copies. The fixture stores companies, documents, receipts and past
 * lines; a test ticks receipts with pick(), runs build(), and reads the transmittals and lines
 * work tables back as short strings. Questions the builder asks are answered by a callback that
 * also records them. Ticks last from one build to the next, so a test that builds twice starts the
 * second run from what the first left ticked.
 */
#include "database/document_lookups.h"
#include "issue/distribution_builder.h"
#include "issue_project.h"
#include "platform/base/text.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// Three documents and who had their revisions. Receipt numbers: A-1 rev 0 is 1, A-1 A 2, A-2 1 3,
/// A-1 B 4, A-2 2 5, A-1 C 6 (awaiting issue), A-3 A 7 (never issued).
class Distributing : public test::IssueProject {
protected:
    // The two numbers of a company are its full-size and its reduced copies. They range over 1 and
    // 1, none at all, full size only, reduced only, and -1, which comes out as "Or@" in place of a
    // count. OLD is finished and must not appear as a recipient.
    Distributing() {
        addCompany("CLIENT", 1, 1);
        addCompany("CONT", 0, 0);
        addCompany("ENG", 2, 0);
        addCompany("OLD", 1, 0, true);
        addCompany("ORIG", -1, 0);
        addCompany("QS", 0, 3);
        const DocumentKey a1("ARCH", "A-1"), a2("ARCH", "A-2"), a3("ARCH", "A-3");
        addDocument(a1, "A1");
        addDocument(a2, "A3");
        addDocument(a3, "A0");
        receive(a1, "0", Date(2026, 1, 1));
        receive(a1, "A", Date(2026, 1, 10));
        receive(a2, "1", Date(2026, 1, 5));
        receive(a1, "B", Date(2026, 2, 1));
        receive(a2, "2", Date(2026, 2, 10));
        receive(a1, "C", Date(2026, 3, 1));
        receive(a3, "A", Date(2026, 3, 2));
        // ENG had receipts 2 and 3 for FC but 5 for FI, so its last earlier reason is FI. Receipts
        // 6 and 7 get no line, which leaves C of A-1 and the whole of A-3 without recipients.
        for (const auto& [drgNo, nameRef, drgRese] :
             std::initializer_list<std::tuple<const char*, const char*, const char*>>{{"1", "CONT", "FI"},
                                                                                      {"2", "ENG", "FC"},
                                                                                      {"2", "OLD", "FC"},
                                                                                      {"3", "ORIG", "FC"},
                                                                                      {"3", "ENG", "FC"},
                                                                                      {"4", "QS", "FI"},
                                                                                      {"4", "OLD", "FI"},
                                                                                      {"4", "CLIENT", "FC"},
                                                                                      {"5", "ENG", "FI"},
                                                                                      {"5", "CONT", "FI"}})
            addLine(drgNo, nameRef, drgRese);
    }

    // The same answer is given to whatever the run asks; in a run without a question it goes
    // unused.
    DistributionOutcome build(const DistributionRequest& request,
                              MatrixAnswer answer = MatrixAnswer::Cancel) {
        return buildDistribution(db(), tables, request, [&](WithoutHistory question) {
            asked.push_back(question);
            return answer;
        });
    }

    std::vector<std::string> ticked() const {
        std::vector<std::string> rows;
        for (const table::Cursor& row : tables.pickList.rows(TMPIS1))
            if (row[POPIS::FLAG])
                rows.push_back(row.trimmed(POPIS::CLIENTDRG));
        return rows;
    }

    // Grows over the builds of a test until it is cleared.
    std::vector<WithoutHistory> asked;
};

struct Case {
    const char* name;
    std::vector<std::string> picks;
    DistributionRequest request;
    std::vector<std::string> transmittals, lines;
};

TEST_F(Distributing, RecipientsAreThoseOfTheLatestTwoRevisionsWithTheirCopies) {
    const Date issued(2026, 3, 20);
    // Receipt 6 is C of A-1, which went to nobody, so its recipients come from B: CLIENT and QS,
    // with OLD left out. Receipt 5 is 2 of A-2, which adds ENG and CONT, and the revision before
    // it adds ORIG. Without the matrix these five are pooled and each gets both documents. A
    // default reason of blanks counts as none.
    const std::vector<Case> cases{
        {"Who had the latest revision or the one before, less the finished, gets every ticked document; "
         "each with the reason of its last earlier line",
         {"6", "5"},
         {issued, "  ", false, false},
         {"CLIENT FC", "CONT FI", "ENG FI", "ORIG FC", "QS FI"},
         {"CLIENT A-1 C FC 1xA1 & 1xA3", "CLIENT A-2 2 FC 1xA3", "CONT A-1 C FI 1xA1", "CONT A-2 2 FI 1xA3",
          "ENG A-1 C FI 2xA1", "ENG A-2 2 FI 2xA3", "ORIG A-1 C FC Or@A1", "ORIG A-2 2 FC Or@A3",
          "QS A-1 C FI 3xA3", "QS A-2 2 FI 3xA3"}},
        {"A re-issue goes to the recipients of the latest revision alone",
         {"6", "5"},
         {issued, "", false, true},
         {"CONT FI", "ENG FI"},
         {"CONT A-1 C FI 1xA1", "CONT A-2 2 FI 1xA3", "ENG A-1 C FI 2xA1", "ENG A-2 2 FI 2xA3"}},
        {"A default reason is every recipient's",
         {"5"},
         {issued, "FC", false, false},
         {"CONT FC", "ENG FC", "ORIG FC"},
         {"CONT A-2 2 FC 1xA3", "ENG A-2 2 FC 2xA3", "ORIG A-2 2 FC Or@A3"}},
        {"With the matrix a recipient gets what it had of the two latest revisions issued to anybody",
         {"6", "5"},
         {issued, "", true, false},
         {"CLIENT FC", "CONT FI", "ENG FI", "ORIG FC", "QS FI"},
         {"CLIENT A-1 C FC 1xA1 & 1xA3", "CONT A-2 2 FI 1xA3", "ENG A-1 C FI 2xA1", "ENG A-2 2 FI 2xA3",
          "ORIG A-2 2 FC Or@A3", "QS A-1 C FI 3xA3"}},
        {"A document never issued gives nobody without the matrix",
         {"7"},
         {issued, "", false, false},
         {},
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        pick(each.picks);
        const DistributionOutcome outcome = build(each.request);
        // None of the cases raises a question, so the answer stays empty. The matrix case asks
        // nothing because A-1 and A-2 both have a history.
        EXPECT_TRUE(outcome.review);
        EXPECT_FALSE(outcome.answer);
        EXPECT_EQ(outcome.picked, static_cast<int>(each.picks.size()));
        EXPECT_THAT(transmittals(), ElementsAreArray(each.transmittals));
        EXPECT_THAT(lines(), ElementsAreArray(each.lines));
        for (const table::Cursor& row : tables.transmittals.rows())
            EXPECT_EQ(row[POPTR::ISSUDATE], issued);
        for (const table::Cursor& row : tables.lines.rows()) {
            EXPECT_EQ(row[POPIS::ISSUDATE], issued);
            EXPECT_EQ(row[POPIS::DRGNO], getLDocNoByDrgNo(db(), DocumentKey(row)));
            // The transmittal number is still blank here; it is given when the distribution is
            // stored.
            EXPECT_TRUE(isBlank(row[POPIS::ISSUREF]));
        }
    }
    EXPECT_THAT(asked, IsEmpty());
}

TEST_F(Distributing, ARecipientTakesTheTextsOfItsReasonAsStoredAndABuildStartsAfresh) {
    pick({"5"});
    build({today, "FI", false, false});
    // Had this build added to the one before, there would be six lines, and FI would still be
    // among the reasons.
    build({today, "FC", false, false});
    EXPECT_THAT(transmittals(), ElementsAre("CONT FC", "ENG FC", "ORIG FC"));
    EXPECT_EQ(tables.lines.rowCount(), 3u);
    // The key is padded with blanks to eight characters.
    const table::Cursor eng = tables.transmittals.find(TMPIS, "ENG     ");
    EXPECT_EQ(eng[POPTR::COMMENT], "Issued for construction.%/C%%/N%Please destroy the last.");
    EXPECT_EQ(eng[POPTR::NOTES], "Return the receipt.");

    // A reason that is not in the list is taken, with no texts; a missing company counts as 0 and 0.
    checkIssu(db(), tables.transmittals, "NEWCO", "XX");
    // OLD is finished, so this call adds no row.
    checkIssu(db(), tables.transmittals, "OLD", "FC");
    EXPECT_THAT(transmittals(), ElementsAre("CONT FC", "ENG FC", "NEWCO XX", "ORIG FC"));
    EXPECT_EQ(tables.transmittals.find(TMPIS, "NEWCO   ")[POPTR::COMMENT], "");
    table::Row line = tables.lines.blankRow();
    line.set(POPIS::NAMEREF, "NEWCO");
    // NEWCO has no company row, so its copies are 0 and 0. Like CONT, which has the same numbers,
    // it gets one full-size copy.
    setIssueType(db(), {"ARCH", "A-1"}, line);
    EXPECT_EQ(issueType(Copies::of(line)), "1xA1");
}

TEST_F(Distributing, TheMatrixAsksAboutDocumentsWithoutHistoryAndUnticksAsAnswered) {
    pick({"6", "5", "7"});
    // A-3 has no history while A-1 and A-2 have, hence Some. Cancel leaves the ticks as they were
    // and stops before the review.
    DistributionOutcome outcome = build({today, "", true, false}, MatrixAnswer::Cancel);
    EXPECT_THAT(asked, ElementsAre(WithoutHistory::Some));
    EXPECT_EQ(outcome.answer, MatrixAnswer::Cancel);
    EXPECT_FALSE(outcome.review);
    EXPECT_EQ(outcome.picked, 3);
    EXPECT_THAT(ticked(), ElementsAre("A-1", "A-2", "A-3"));

    // This answer turns the ticks round: only A-3 stays ticked, and again no review follows.
    outcome = build({today, "", true, false}, MatrixAnswer::TickThoseWithout);
    EXPECT_FALSE(outcome.review);
    EXPECT_EQ(outcome.picked, 1);
    EXPECT_THAT(ticked(), ElementsAre("A-3"));

    asked.clear();
    // Only A-3 is still ticked from the build before, so the question is now about All. Carrying
    // on unticks it and goes to the review with nothing picked.
    outcome = build({today, "", true, false}, MatrixAnswer::CarryOn);
    EXPECT_THAT(asked, ElementsAre(WithoutHistory::All));
    EXPECT_TRUE(outcome.review);
    EXPECT_EQ(outcome.picked, 0);
    EXPECT_THAT(ticked(), IsEmpty());
    EXPECT_THAT(transmittals(), IsEmpty());

    pick({"6", "5", "7"});
    outcome = build({today, "", true, false}, MatrixAnswer::CarryOn);
    EXPECT_TRUE(outcome.review);
    EXPECT_EQ(outcome.picked, 2);
    EXPECT_THAT(ticked(), ElementsAre("A-1", "A-2"));
    // ENG has two lines, for A-1 and A-2; CLIENT and QS have one each for A-1, CONT and ORIG one
    // each for A-2.
    EXPECT_EQ(tables.lines.rowCount(), 6u);
}

TEST_F(Distributing, HavingHadADocumentLooksBackOverTwoRevisionsThatWentToAnybody) {
    const RevisionKey latest({"ARCH", "A-1"}, "C");
    EXPECT_TRUE(hasHadByDrgNo(db(), latest, "QS"));       // B
    EXPECT_TRUE(hasHadByDrgNo(db(), latest, "ENG     ")); // A, as C went to nobody
    EXPECT_FALSE(hasHadByDrgNo(db(), latest, "CONT"));    // 0, a third revision back
    // The search starts at the revision asked about and includes it, so CONT's own receipt of 0 is
    // found here.
    EXPECT_TRUE(hasHadByDrgNo(db(), RevisionKey({"ARCH", "A-1"}, "0"), "CONT"));
    EXPECT_FALSE(hasHadByDrgNo(db(), RevisionKey({"ARCH", "A-3"}, "A"), "ENG"));
}

} // namespace
} // namespace korlith::issue
