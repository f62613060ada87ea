/*
 * Checks the three ways of filling a pick list from a project's revisions: the newest one awaiting
 * issue for each document, every one awaiting issue, and the latest of each document whether
 * issued or not. The fixture stores six revisions and an empty work table, which rows() reads back
 * in index order. The functions add to the table they are given, so a test that calls them
 * repeatedly clears it in between.
 */
#include "core/pick_lists.h"
#include "core/work_tables.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "support/project_database.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

using testing::ElementsAre;

/// A project with revisions stored in this order: originator, document, revision, issued.
class PickListTest : public testing::Test, protected test::ProjectDatabase {
protected:
    PickListTest() {
        // ARCH is also the beginning of ARCHIT, which brings out how originators are compared. E-1
        // has its newest revision issued, so the awaiting lists must take P1 while a re-issue
        // takes P2.
        for (const auto& [madeBy, clientDrg, revNo, issued] :
             std::vector<std::tuple<std::string, std::string, std::string, bool>>{
                 {"ARCH", "A-100", "A", true},
                 {"ARCH", "A-100", "B", false},
                 {"ARCH", "A-100", "C", false},
                 {"ARCHIT", "B-200", "1", false},
                 {"ENG", "E-1", "P1", false},
                 {"ENG", "E-1", "P2", true},
             }) {
            table::Row revision(POPIV::structure());
            revision.set(POPIV::MADEBY, madeBy).set(POPIV::CLIENTDRG, clientDrg).set(POPIV::REVNO, revNo);
            revision.set(POPIV::DRGRESE, "FC").set(POPIV::ISSUED, issued);
            revision.set(POPIV::DATERECD, Date(2026, 3, 1));
            addRevision(db, revision);
        }
        // The table is made with the order TMPIS1, which rows() needs for reading it back.
        pickList =
            engine.create(tablePath(folder, "TMPIS1"), POPIS::structure(), {TMPIS1}, table::Sharing::Work);
    }

    /// Each row as "originator document revision ticked".
    std::vector<std::string> rows() const {
        std::vector<std::string> seen;
        for (const table::Cursor& row : pickList.rows(TMPIS1))
            seen.push_back(row.trimmed(POPIS::MADEBY) + " " + row.trimmed(POPIS::CLIENTDRG) + " " +
                           row.trimmed(POPIS::REVNO) + (row[POPIS::FLAG] ? " ticked" : ""));
        return seen;
    }

    table::Table pickList;
    std::vector<std::string> messages;
    Progress progress = [this](std::string_view message) {
        messages.emplace_back(message);
        return true;
    };
};

TEST_F(PickListTest, AwaitingIssueTicksOneRowPerDocumentHoldingTheRevisionStoredLast) {
    EXPECT_EQ(pickDocumentsAwaitingIssue(db, pickList, "", progress), 3);
    EXPECT_THAT(rows(), ElementsAre("ARCH A-100 C ticked", "ARCHIT B-200 1 ticked", "ENG E-1 P1 ticked"));
    // One message comes for each revision found, not for each row: A-100 is met at B and again at
    // C, which takes over the same row. That makes four messages for three rows.
    EXPECT_THAT(messages, ElementsAre("Found: A-100", "Found: A-100", "Found: B-200", "Found: E-1"));
}

TEST_F(PickListTest, AnOriginatorIsComparedOverTheLengthOfItsTextAndEightBlanksMeanEveryOne) {
    // The issue options hand over the reference padded to 8 characters: that originator alone.
    EXPECT_EQ(pickDocumentsAwaitingIssue(db, pickList, "ARCH    ", progress), 1);
    EXPECT_THAT(rows(), ElementsAre("ARCH A-100 C ticked"));

    pickList.clear();
    // Without padding only 4 characters are compared, so ARCHIT matches as well. Padded to 8,
    // "ARCH    " differs from "ARCHIT  " at the fifth character.
    EXPECT_EQ(pickDocumentsAwaitingIssue(db, pickList, "ARCH", progress), 2);
    EXPECT_THAT(rows(), ElementsAre("ARCH A-100 C ticked", "ARCHIT B-200 1 ticked"));

    pickList.clear();
    // Gives the same count as the empty originator in the test above.
    EXPECT_EQ(pickDocumentsAwaitingIssue(db, pickList, "        ", progress), 3);
}

TEST_F(PickListTest, TheAwaitingListTicksEveryRevision) {
    // Six revisions less the two issued ones, A and P2, leave four.
    EXPECT_EQ(pickRevisionsAwaitingIssue(db, pickList, progress), 4);
    EXPECT_THAT(rows(), ElementsAre("ARCH A-100 B ticked", "ARCH A-100 C ticked", "ARCHIT B-200 1 ticked",
                                    "ENG E-1 P1 ticked"));
}

TEST_F(PickListTest, AReIssueListsTheOriginatorsDocumentsAtTheirLatestRevisionUnticked) {
    listLatestRevisions(db, pickList, "ENG", progress);
    // P2 is listed although it has been issued, and it is not ticked: a re-issue leaves the choice
    // open.
    EXPECT_THAT(rows(), ElementsAre("ENG E-1 P2"));

    pickList.clear();
    listLatestRevisions(db, pickList, "ARCH    ", progress);
    EXPECT_THAT(rows(), ElementsAre("ARCH A-100 C"));

    pickList.clear();
    // The rule about padding holds here too, so the bare "ARCH" brings in ARCHIT's document.
    listLatestRevisions(db, pickList, "ARCH", progress);
    EXPECT_THAT(rows(), ElementsAre("ARCH A-100 C", "ARCHIT B-200 1"));
}

} // namespace
} // namespace korlith
