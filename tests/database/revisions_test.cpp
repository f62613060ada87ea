/*
 * Checks that the order POPIN3, which sorts documents by the reason of their latest revision,
 * follows each change made to the revisions, which live in another table. The first test receives,
 * changes, moves and deletes revisions and reads the order after each step; the second appends a
 * document through an engine that has not opened the revisions.
 */
#include "database/revisions.h"
#include "project.h"

namespace korlith::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ReasonOrderTest : public ThreeDocumentsTest {
protected:
    std::vector<std::string> byReason() const {
        std::vector<std::string> keys;
        // A POPIN3 key begins with the two characters of the reason, so a plan with reason FC
        // gives "Grou/FC". Without a revision they are blanks, which sort first.
        for (const table::Cursor& document : db->popin().rows(POPIN::POPIN3))
            keys.push_back(document[POPIN::DRGTITLE].substr(0, 4) + "/" + document.key().substr(0, 2));
        return keys;
    }
};

TEST_F(ReasonOrderTest, ADocumentStandsInTheReasonOrderUnderItsLatestRevisionWhateverHappensToIt) {
    EXPECT_THAT(byReason(), ElementsAre("Grou/  ", "Firs/  ", "Roof/  "));
    receive(plan, "A", Date(2026, 1, 1), "FC");
    receive(longer, "A", Date(2026, 1, 1), "AP");
    EXPECT_THAT(byReason(), ElementsAre("Roof/  ", "Firs/AP", "Grou/FC"));

    table::Cursor revision = db->popiv().find(POPIV::POPIV4, RevisionKey(plan, "A").key());
    changeRevision(*db, revision, [](table::Row& row) { row.set(POPIV::DRGRESE, "AB"); });
    EXPECT_THAT(byReason(), ElementsAre("Roof/  ", "Grou/AB", "Firs/AP"));
    // Moved to another document, which takes the reason along.
    changeRevision(*db, revision,
                   [](table::Row& row) { row.set(POPIV::MADEBY, "ZED").set(POPIV::CLIENTDRG, "Z-9"); });
    // The plan has lost its only revision and falls back to a blank reason, while "AB" now stands
    // for the roof.
    EXPECT_THAT(byReason(), ElementsAre("Grou/  ", "Roof/AB", "Firs/AP"));
    table::Cursor other = db->popiv().find(POPIV::POPIV4, RevisionKey(longer, "A").key());
    deleteRevision(*db, other);
    EXPECT_THAT(byReason(), ElementsAre("Grou/  ", "Firs/  ", "Roof/AB"));
    EXPECT_THAT(db->popin().verify(), IsEmpty());
    EXPECT_THAT(db->popiv().verify(), IsEmpty());
}

TEST_F(ReasonOrderTest, TheReasonOrderOpensTheRevisionsItselfWhenNobodyHasThem) {
    receive(plan, "A", Date(2026, 1, 1), "FC");
    db.reset();

    table::Engine fresh(home.files);
    // No Database is made on this engine, so the key functions are registered by hand before POPIN
    // is opened.
    registerKeyFunctions(fresh);
    const table::Table documents = fresh.open(tablePath(folder, "POPIN"));
    table::Row document = documents.blankRow();
    // This is a second row for the plan, whose reason FC can only be found in POPIV.
    DocumentKey(plan).writeTo(document);
    documents.append(document.set(POPIN::DRGTITLE, "Again"));
    EXPECT_THAT(documents.verify(), IsEmpty());
    EXPECT_EQ(documents.findLast(POPIN::POPIN3).key().substr(0, 2), "FC");
    // Nobody holds the revisions open now.
    table::Engine elsewhere(home.files);
    EXPECT_NO_THROW(elsewhere.open(tablePath(folder, "POPIV"), table::Sharing::Exclusive));
}

} // namespace
} // namespace korlith::test
