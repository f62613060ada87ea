/*
 * Changes, merges and deletes document numbers in a project database, then counts which rows each
 * key holds in POPIN, POPIV and POPIS. The fixture gives ARCH/A-1 three revisions and 450 issue
 * lines. Beside it stands ARCH/A-10, whose number begins with the same characters and whose rows
 * must stay put. checkNumberChange only names the kind of change or throws a Refusal; changeNumber
 * and deleteDocumentNumber do the writing. The flag given to changeNumber is true for a merge into
 * an existing document.
 */
#include "database/document_lookups.h"
#include "document_project.h"
#include "register/number_change.h"

namespace korlith::documents {
namespace {

using testing::ElementsAre;

class NumberChangeTest : public test::DocumentProject {
protected:
    // The keys a1 and a10 are initialised before this body runs, although they are declared
    // further down. The receipts come before the issue lines because each line is filed with the
    // number that receive returned. Odd serials go to ENG and even ones to QS, 225 each.
    NumberChangeTest() {
        addCompany("ARCH");
        addCompany("ENG");
        addDocument(a1, "GROUND FLOOR PLAN", "A0");
        addDocument(a10, "FIRST FLOOR PLAN");
        const std::string drgNoA = receive(a1, "A", Date(2024, 1, 5));
        receive(a1, "B", Date(2024, 2, 5));
        receive(a1, "C", Date(2024, 3, 5), false);
        const std::string drgNo10 = receive(a10, "A", Date(2024, 1, 6));
        // More issue lines than a batch holds, and one of a document whose number begins the same way.
        for (int serial = 1; serial <= 450; ++serial)
            addLine({a1, "A"}, drgNoA, std::to_string(serial), serial % 2 ? "ENG" : "QS");
        addLine({a10, "A"}, drgNo10, "1", "ENG");
    }

    AttachmentStore store() const { return {files, folder}; }

    // Checks that nothing is left under A-1 and that the target holds exactly the given counts.
    // After a merge the revisions are the sum of both documents: 3 from A-1 and 1 of the target
    // make 4.
    void expectMoved(const DocumentKey& to, int revisions, int lines) const {
        EXPECT_EQ(rowsOf(db().popin(), a1), 0);
        EXPECT_EQ(rowsOf(db().popiv(), a1), 0);
        EXPECT_EQ(rowsOf(db().popis(), a1), 0);
        EXPECT_EQ(rowsOf(db().popiv(), to), revisions);
        EXPECT_EQ(rowsOf(db().popis(), to), lines);
        // A move that matched keys by their beginning would take A-10 along with A-1, and these
        // two counts would drop to 0.
        EXPECT_EQ(rowsOf(db().popiv(), a10), 1);
        EXPECT_EQ(rowsOf(db().popis(), a10), 1);
        expectSoundIndexes();
    }

    const DocumentKey a1{"ARCH", "A-1"}, a10{"ARCH", "A-10"};
};

TEST_F(NumberChangeTest, AChangeMovesEveryRowOfTheDocumentAndNothingElse) {
    const DocumentKey to("ENG", "E-1");
    // ENG/E-1 has no document yet, so the answer is Change; with an existing target it would be
    // Merge.
    ASSERT_EQ(checkNumberChange(db(), {"ARCH", "A-1", "ENG", "E-1", "Changed document Number"}),
              NumberChange::Change);
    changeNumber(db(), store(), false, a1, to);
    expectMoved(to, 3, 450);
    // These lists cover whole tables, so a row stranded under some third key would show up as an
    // extra element.
    EXPECT_THAT(countedByPeer("POPIN"), ElementsAre("ARCH/A-10=1", "ENG/E-1=1"));
    EXPECT_THAT(countedByPeer("POPIV"), ElementsAre("ARCH/A-10=1", "ENG/E-1=3"));
    EXPECT_THAT(countedByPeer("POPIS"), ElementsAre("ARCH/A-10=1", "ENG/E-1=450"));
    const table::Cursor document = findDocument(db(), to);
    EXPECT_EQ(document.trimmed(POPIN::DRGTITLE), "GROUND FLOOR PLAN");
    EXPECT_EQ(document.trimmed(POPIN::DRGSIZE), "A0");
    // Revisions are held padded to three characters, hence the two blanks after C.
    EXPECT_EQ(getLRevByDrgNo(db(), to), "C  ");
    // The reason of its latest revision files it in POPIN3 under the new key.
    EXPECT_EQ(db().popin().find(POPIN::POPIN3, "FC" + to.key()).trimmed(POPIN::CLIENTDRG), "E-1");
}

TEST_F(NumberChangeTest, RequestsThatCannotBeCarriedOutAreTurnedDownWithTheScreensMessage) {
    // Gives the target a revision B of its own, which the last case below needs for its clash with
    // A-1's B.
    addDocument({"ENG", "E-1"});
    receive({"ENG", "E-1"}, "B", Date(2024, 4, 1));
    // The fields run old originator, old number, new originator, new number, reason. Each request
    // breaks one rule and is otherwise in order, so the message shows which check turned it down.
    const std::pair<NumberChangeRequest, std::string> cases[] = {
        {{"", "A-1", "ARCH", "A-2", "R"}, "No Good - Old Originator Must be Completed"},
        {{"ARCH", "", "ARCH", "A-2", "R"}, "No Good - Old Document Number Must be Completed"},
        {{"ARCH", "A-1", "ARCH", "A-2", ""}, "No Good - Reason Must be Completed"},
        {{"ARCH", "A-1", "ARCH", "A-1", "R"}, "No Good - you have specified the same numbers!"},
        {{"ARCH", "A-9", "ARCH", "A-2", "R"}, "No Good - Old Document Does Not Exist"},
        {{"ARCH", "A-1", "NOBODY", "A-2", "R"}, "No Good - New Originator Does Not Exist"},
        {{"ARCH", "A-1", "ARCH", "", "R"}, "No Good - one or other (orig/dwg no) Must be Completed"},
        {{"ARCH", "A-1", "", "A-2", "R"}, "No Good - one or other (orig/dwg no) Must be Completed"},
        // The merge would give E-1 revision B twice.
        {{"ARCH", "A-1", "ENG", "E-1", "R"}, "No Good - Both Documents Have Revision B - Cannot Merge"},
    };
    for (const auto& [request, message] : cases) {
        try {
            checkNumberChange(db(), request);
            // Reached only when the check did not throw, which must count as a failure.
            ADD_FAILURE() << "accepted: " << message;
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.what(), message);
        }
    }
    // changeNumber refuses the clashing merge by itself, even when the caller has not asked
    // checkNumberChange first. The three revisions still under A-1 show that it refused before
    // moving them.
    EXPECT_THROW(changeNumber(db(), store(), true, a1, {"ENG", "E-1"}), Refusal);
    EXPECT_EQ(rowsOf(db().popiv(), a1), 3);
}

TEST_F(NumberChangeTest, AMergeGathersBothHistoriesUnderTheExistingDocument) {
    const DocumentKey to("ENG", "E-1");
    addDocument(to, "ELECTRICAL LAYOUT", "A3");
    // Later than A-1's revision C of 5 March, so P1 must remain the latest revision after the
    // merge.
    receive(to, "P1", Date(2024, 6, 1));
    ASSERT_EQ(checkNumberChange(db(), {"ARCH", "A-1", "ENG", "E-1", "R"}), NumberChange::Merge);
    changeNumber(db(), store(), true, a1, to);
    expectMoved(to, 4, 450);
    const table::Cursor document = findDocument(db(), to);
    // The existing document keeps its own title and size; those of A-1 go with its deleted row.
    EXPECT_EQ(document.trimmed(POPIN::DRGTITLE), "ELECTRICAL LAYOUT");
    EXPECT_EQ(document.trimmed(POPIN::DRGSIZE), "A3");
    EXPECT_EQ(getLRevByDrgNo(db(), to), "P1 ");
    // A-1, A-10 and E-1 went in; A-10 and E-1 are left.
    EXPECT_EQ(db().popin().rowCount() - 1, 2u) << "the merged row is deleted, not kept";
}

TEST_F(NumberChangeTest, AnInterruptedChangeIsAskedForAgainAndCompletes) {
    // Each run is cut short at a later write, then asked for again; then the document goes back.
    DocumentKey from = a1, to{"ARCH", "A-2"};
    int struck = 0;
    for (int changes : {0, 1, 2, 4, 8, 16, 32, 64}) {
        // The fault strikes once, after the given number of changes has gone through, so the runs
        // stop at ever later stages of the move.
        home.faults.failAfter(changes, test::FaultyCalls::Fault::Once);
        try {
            changeNumber(db(), store(), false, from, to);
        } catch (const std::exception&) {
        }
        struck += home.faults.struck();
        home.faults.heal();
        // Closing makes db() open the project anew, so the checks below start from what the
        // interrupted run left in the files.
        session.closeDatabase();
        ASSERT_TRUE(findDocument(db(), from) || findDocument(db(), to));
        // If the old document row is gone, no second call is made, yet the counts below must still
        // be complete. The document row may therefore give up the old key only after the revisions
        // and issue lines have moved.
        if (findDocument(db(), from)) {
            // The document row still has the old key, so the same request is accepted and finishes the move.
            ASSERT_EQ(
                checkNumberChange(db(), {from.madeBy(), from.clientDrg(), to.madeBy(), to.clientDrg(), "R"}),
                NumberChange::Change)
                << changes;
            changeNumber(db(), store(), false, from, to);
        }
        EXPECT_EQ(rowsOf(db().popiv(), from) + rowsOf(db().popis(), from), 0) << changes;
        EXPECT_EQ(rowsOf(db().popiv(), to), 3) << changes;
        EXPECT_EQ(rowsOf(db().popis(), to), 450) << changes;
        expectSoundIndexes();
        // The next run moves the document back, so every run starts with the full 3 revisions and
        // 450 lines.
        std::swap(from, to);
    }
    // A run with a high count may finish before its fault is due. At least six of the eight must
    // really be struck, or the test would prove little about interruptions.
    EXPECT_GE(struck, 6);
}

// The number stays A-1 and only the originator changes, which changes the folder where a plain
// file name is looked for. Folder names are the originator filled up to eight characters with
// underscores, such as ARCH____ and ENG_____.
TEST_F(NumberChangeTest, AChangeOfOriginatorTakesTheAttachedFilesAlong) {
    table::Cursor revision = findRevision(db(), {a1, "B"});
    changeRevision(db(), revision, [](table::Row& row) { row.set(POPIV::FILENAME, "A-1 B.PDF"); });
    // This name carries a folder of its own, so the change must leave it as it is, unlike the
    // plain name of revision B.
    receive(a1, "D", Date(2024, 4, 5), false, "ARCH_____/A-1 D.PDF");
    files.makeFolder(folder + "ARCH____\\");
    files.write(folder + "ARCH____\\A-1 B.PDF", "drawing B");

    // A different file of that name for the new originator holds the change back.
    files.makeFolder(folder + "ENG_____\\");
    files.write(folder + "ENG_____\\A-1 B.PDF", "another drawing");
    // The two files share a name but differ in content, so moving would either overwrite one or
    // point revision B at the wrong drawing. All four revisions, A to D, stay under the old key.
    EXPECT_THROW(changeNumber(db(), store(), false, a1, {"ENG", "A-1"}), Refusal);
    EXPECT_EQ(rowsOf(db().popiv(), a1), 4);

    files.erase(folder + "ENG_____\\A-1 B.PDF");
    changeNumber(db(), store(), false, a1, {"ENG", "A-1"});
    EXPECT_EQ(files.read(folder + "ENG_____\\A-1 B.PDF"), "drawing B");
    EXPECT_TRUE(files.fileExists(folder + "ARCH____\\A-1 B.PDF")) << "no stored file is deleted";
    EXPECT_EQ(getFileNameByDrgNo(db(), {{"ENG", "A-1"}, "D"}), "ARCH_____/A-1 D.PDF");
}

TEST_F(NumberChangeTest, DeleteTakesEveryRowOfTheKeyEvenWithoutADocumentRow) {
    const DocumentKey orphan("ARCH", "A-99");
    // No addDocument comes before this, so the key has a revision and an issue line only. The
    // inner receive runs first and supplies the number for the line.
    addLine({orphan, "A"}, receive(orphan, "A", Date(2024, 5, 1)), "9", "ENG");
    // Leaving both new fields empty asks for a deletion, which needs no reason; leaving just one
    // of them empty is refused.
    ASSERT_EQ(checkNumberChange(db(), {"ARCH", "A-99", "", "", ""}), NumberChange::Delete);
    deleteDocumentNumber(db(), orphan);
    EXPECT_EQ(rowsOf(db().popiv(), orphan), 0);
    EXPECT_EQ(rowsOf(db().popis(), orphan), 0);
    deleteDocumentNumber(db(), a1);
    EXPECT_EQ(rowsOf(db().popin(), a1), 0);
    EXPECT_EQ(rowsOf(db().popiv(), a1), 0);
    EXPECT_EQ(rowsOf(db().popis(), a1), 0);
    EXPECT_EQ(rowsOf(db().popiv(), a10), 1);
    EXPECT_EQ(rowsOf(db().popis(), a10), 1);
    expectSoundIndexes();
}

} // namespace
} // namespace korlith::documents
