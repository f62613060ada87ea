/*
 * Takes the screens that find, pick, edit and renumber documents through whole sessions of use.
 * Code given to driver.start makes the calls one after another, and each waits at its screen until
 * the test closes it, so the order of the steps must match the order of the calls. The session
 * carries state from one call to the next: the task's originator and number, and the remembered
 * search texts and layout. The picks table is a further input, used when several documents are
 * edited at once.
 */
#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "document_project.h"
#include "register/forms/document_edit_form.h"
#include "register/forms/document_picker_form.h"
#include "register/forms/find_document_form.h"
#include "register/screens.h"
#include "support/grid_driver.h"

namespace korlith::documents {
namespace {

using testing::ElementsAre;

/// The screens that find, pick, edit and renumber documents, on a register of two originators.
class FindAndChangeScreens : public test::DocumentProject {
protected:
    // The screens are added first so that they can be opened by name. AB and ABC again test
    // originators where one begins with the other. AB/X-2 is the one document with two revisions,
    // and B, received later, is the one the grid shows.
    FindAndChangeScreens() {
        addScreens(screens);
        addCompany("AB", "ARCHITECTS");
        addCompany("ABC", "ABC ENGINEERS");
        addDocument({"AB", "X-1"}, "GROUND FLOOR PLAN", "A1");
        addDocument({"AB", "X-2"}, "SITE PLAN", "A1");
        addDocument({"ABC", "X-1"}, "DOOR SCHEDULE", "A3");
        addDocument({"ABC", "Y-1"}, "WINDOW SCHEDULE", "A3");
        receive({"AB", "X-2"}, "A", Date(2024, 1, 5));
        receive({"AB", "X-2"}, "B", Date(2024, 2, 5));
        receive({"ABC", "X-1"}, "P1", Date(2024, 1, 7));
        // A size record pairs a code with a description: the edit screen offers "A0 SHEET" and
        // stores A0.
        table::Row size = db().poppm().blankRow();
        size.set(POPPM::DESIGNATOR, "Z").set(POPPM::CODE, "A0").set(POPPM::DESCRIP, "A0 SHEET");
        db().poppm().append(size);
    }

    // The find screen takes and answers row numbers, so expectations are put in the same terms.
    table::RowNumber rowOf(const DocumentKey& document) const {
        return findDocument(db(), document).rowNumber();
    }

    test::GridDriver grid{driver};
};

TEST_F(FindAndChangeScreens, ThePickerOffersOnlyTheOriginatorsDocuments) {
    // Those expected to end as nullopt start as "unset"; otherwise a call that never ran would
    // look like one that picked nothing.
    std::optional<std::string> picked = "unset", second, third = "unset", fourth;
    driver.start([&] {
        picked = pickDocument(session, "AB", "X-2");
        second = pickDocument(session, "AB", "NOTHING LIKE IT");
        third = pickDocument(session, "ENG", "E-7");
        fourth = pickDocument(session, "", "Y");
    });
    driver.expectForm("DOCUMENT");
    // The grid lists every originator's documents although AB was asked for; the last column is
    // the latest revision.
    EXPECT_THAT(grid.rows(), ElementsAre("AB|X-1|GROUND FLOOR PLAN|", "AB|X-2|SITE PLAN|B",
                                         "ABC|X-1|DOOR SCHEDULE|P1", "ABC|Y-1|WINDOW SCHEDULE|"));
    EXPECT_EQ(driver.text("ClientDrg"), "X-2");
    EXPECT_EQ(driver.focused(), "FindText");
    // White marks a row that may be chosen, grey one that may not.
    EXPECT_EQ(grid.colour("Title"), (forms::Colour{255, 255, 255}));

    // "AB" is not "ABC": its rows are grey and cannot be chosen, not even by a double click.
    grid.select("DOOR SCHEDULE");
    EXPECT_EQ(grid.colour("Title"), (forms::Colour{192, 192, 192}));
    EXPECT_FALSE(driver.isEnabled("SelectDocument"));
    grid.doubleClick("DOOR SCHEDULE");
    driver.expectForm("DOCUMENT");
    // Find never leaves the originator; first and last stay within it.
    driver.type("FindText", "y");
    driver.press("Find");
    EXPECT_EQ(driver.text("MadeBy"), "ABC");
    // The current row belonged to ABC, yet Last goes to AB's last document and not to the
    // register's, Y-1.
    driver.press("Last");
    EXPECT_EQ(driver.text("ClientDrg"), "X-2");
    driver.press("First");
    EXPECT_EQ(driver.text("ClientDrg"), "X-1");
    driver.key("Esc");
    EXPECT_EQ(picked, std::nullopt);
    // Leaving without a choice keeps the number that was asked for, although X-1 was on show.
    EXPECT_EQ(session.task.clientDrg, "X-2");

    driver.expectForm("DOCUMENT");
    // A number that matches nothing opens the picker on the originator's first document.
    EXPECT_EQ(driver.text("ClientDrg"), "X-1");
    grid.doubleClick("SITE PLAN");
    // The picked number is answered at the full width of its field.
    EXPECT_EQ(second, POPIN::CLIENTDRG.padded("X-2"));

    // An originator without documents gets a box in place of the picker. The call still answers
    // nullopt, and its number still goes into the task.
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "No Documents");
    EXPECT_EQ(box.text, "No Documents From:ENG\n");
    EXPECT_EQ(third, std::nullopt);
    EXPECT_EQ(session.task.clientDrg, "E-7");

    // With no originator every document can be chosen.
    driver.expectForm("DOCUMENT");
    // With a blank originator the number is looked for across the register, so "Y" opens on ABC's
    // Y-1.
    EXPECT_EQ(driver.text("ClientDrg"), "Y-1");
    grid.select("GROUND FLOOR PLAN");
    EXPECT_EQ(grid.colour("Title"), (forms::Colour{255, 255, 255}));
    grid.select("DOOR SCHEDULE");
    driver.press("SelectDocument");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(fourth, POPIN::CLIENTDRG.padded("X-1"));
}

TEST_F(FindAndChangeScreens, FindRemembersWhatWasTypedAndSearchesOnFromTheCurrentDocument) {
    table::RowNumber found = 0;
    const table::RowNumber start = rowOf({"AB", "X-2"});
    // Four searches: one on the simple layout, then three that each start from where the last one
    // ended.
    driver.start([&] {
        found = findDocumentRow(session, start);
        // The title must be matched anywhere, because the word searched for stands at the end of
        // both titles.
        session.memories.srcTitle = Match::Contains;
        for (int search = 0; search < 3; ++search)
            found = findDocumentRow(session, search == 0 ? start : found);
    });
    driver.expectForm("FINDDOCS");
    EXPECT_EQ(driver.text("Message"), "Enter Doc. Originator & Number or Click on 'Advanced'");
    EXPECT_FALSE(driver.isVisible("DrgTitle"));
    driver.type("MadeBy", "ab");
    driver.type("ClientDrg", "y");
    driver.press("Find");
    EXPECT_EQ(driver.answer().text, "Cannot Locate Any Documents \n");
    // Nothing found answers the row that was passed in, so the caller stays where it was. On the
    // simple layout the screen also closes.
    EXPECT_EQ(found, start);

    // The advanced layout, reopened with what was typed, steps through the schedules of every originator.
    driver.expectForm("FINDDOCS");
    EXPECT_EQ(driver.text("MadeBy"), "AB");
    EXPECT_EQ(driver.text("ClientDrg"), "Y");
    driver.press("Advanced");
    EXPECT_EQ(driver.text("Message"), "Enter Search Criteria or Click on 'Simple'");
    driver.type("MadeBy", "");
    driver.type("ClientDrg", "");
    driver.type("DrgTitle", "schedule");
    // The search goes on from AB/X-2, and the next document with SCHEDULE in its title is ABC's
    // X-1.
    driver.press("SearchCurrent");
    EXPECT_EQ(found, rowOf({"ABC", "X-1"}));

    // The form opens on the advanced layout straight away, since that choice is remembered along
    // with the texts.
    EXPECT_TRUE(driver.isVisible("DrgTitle"));
    EXPECT_EQ(driver.text("DrgTitle"), "SCHEDULE");
    driver.press("SearchCurrent");
    EXPECT_EQ(found, rowOf({"ABC", "Y-1"}));
    // Y-1 is the last document and no originator is given, so the search does not start again from
    // the top.
    driver.press("SearchCurrent");
    EXPECT_EQ(driver.answer().text, "Cannot Locate Any Documents \n");
    // The advanced layout stays open after a failed search: this is still the fourth call, and
    // SearchFirst completes it.
    driver.expectForm("FINDDOCS");
    driver.press("SearchFirst");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(found, rowOf({"ABC", "X-1"}));
    EXPECT_TRUE(session.memories.srcAdv);
}

TEST_F(FindAndChangeScreens, FindSearchesOnFromTheDocumentThatThePickerLastShowed) {
    table::RowNumber found = 0;
    driver.start([&] { found = findDocumentRow(session, rowOf({"AB", "X-1"})); });
    driver.type("MadeBy", "abc");
    driver.focus("ClientDrg");
    // F7 in the number box opens the picker for the originator typed beside it, here in small
    // letters.
    driver.key("F7");
    driver.expectForm("DOCUMENT");
    EXPECT_EQ(driver.text("MadeBy"), "ABC");
    grid.select("WINDOW SCHEDULE");
    driver.press("SelectDocument");
    driver.expectForm("FINDDOCS");
    EXPECT_EQ(driver.text("ClientDrg"), "Y-1");
    EXPECT_EQ(session.task.madeBy, "ABC");
    driver.press("Advanced");
    // With the number cleared, the originator alone decides what matches.
    driver.type("ClientDrg", "");
    // Y-1 matches itself, so the search goes past it, beyond ABC's documents, and so back to its first.
    driver.press("SearchCurrent");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(found, rowOf({"ABC", "X-1"}));
}

// The register moves to the document found, and Edit then works on that current row.
TEST_F(FindAndChangeScreens, TheRegisterFindsAndEditsThroughTheseScreens) {
    openDocumentRegister();
    driver.press("Find");
    driver.expectForm("FINDDOCS");
    driver.type("MadeBy", "ABC");
    driver.type("ClientDrg", "Y");
    driver.press("Find");
    driver.expectForm("DOCUINVT");
    EXPECT_EQ(driver.text("MADEBY"), "ABC");
    EXPECT_EQ(driver.text("CLIENTDRG"), "Y-1");
    driver.press("Edit");
    driver.expectForm("DOCUEDIT");
    EXPECT_EQ(driver.text("Title"), "WINDOW SCHEDULE");
    driver.type("Title", "WINDOW AND DOOR SCHEDULE");
    driver.press("Save");
    driver.expectForm("DOCUINVT");
    // The grid shows the new title without the register being opened again.
    EXPECT_THAT(grid.currentRow(), testing::HasSubstr("WINDOW AND DOOR SCHEDULE"));
}

TEST_F(FindAndChangeScreens, WithFindDocumentOnTheRegisterOpensOnTheDocumentFound) {
    session.installation.findDocument = true;
    // The work table of picked documents is made before the register is opened, with the same
    // structure as the documents' own table.
    const auto openRegister = [&] {
        createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
        session.open(Screen::DOCUINVT);
    };
    // Opens the register twice. The documents are removed in between, once the first register has
    // been closed.
    driver.start([&] {
        openRegister();
        // An empty register opens without it.
        for (table::Cursor& document : db().popin().rows())
            document.remove();
        openRegister();
    });
    driver.expectForm("FINDDOCS");
    driver.type("MadeBy", "ABC");
    driver.type("ClientDrg", "Y");
    driver.press("Find");
    driver.expectForm("DOCUINVT");
    EXPECT_EQ(driver.text("CLIENTDRG"), "Y-1");
    EXPECT_EQ(driver.focused(), "Grid1");
    // Only as the register opens.
    driver.press("Browse");
    // Coming back from Browse must not bring up the find screen again.
    driver.key("Esc");
    driver.expectForm("DOCUINVT");
    driver.key("Esc");

    // The second opening reaches the register directly, as there is nothing to find.
    driver.expectForm("DOCUINVT");
    EXPECT_THAT(grid.rows(), ElementsAre());
}

TEST_F(FindAndChangeScreens, EditSavesOneDocumentOrTheSizeOfEveryPickedOne) {
    session.task.madeBy = "AB      ";
    session.task.clientDrg = POPIN::CLIENTDRG.padded("X-2");
    // Three calls: one document named in the task, then a blank task that turns to the picks, then
    // a number that does not exist.
    driver.start([&] {
        editDocuments(session);
        const table::Table picks =
            createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
        for (const DocumentKey& document : {DocumentKey("AB", "X-1"), DocumentKey("ABC", "Y-1")}) {
            table::Row row = picks.blankRow();
            document.writeTo(row);
            picks.append(row);
        }
        // The blank originator and number make the screen work on the picked documents; with a key
        // in the task it would edit that one.
        session.task.madeBy.clear();
        session.task.clientDrg.clear();
        editDocuments(session);
        session.task.madeBy = "AB      ";
        session.task.clientDrg = "GONE";
        editDocuments(session);
    });
    driver.expectForm("DOCUEDIT");
    EXPECT_EQ(driver.text("Title"), "SITE PLAN");
    driver.type("Title", "site plan rev");
    // A size may be typed freely. This one is not the fixture's A0 record, and it is saved in
    // capitals.
    driver.type("Size", "q9");
    driver.press("UnIssue");
    driver.press("Save");
    const table::Cursor edited = findDocument(db(), {"AB", "X-2"});
    EXPECT_EQ(edited.trimmed(POPIN::DRGTITLE), "SITE PLAN REV");
    EXPECT_EQ(edited.trimmed(POPIN::DRGSIZE), "Q9");
    // Both revisions were received as issued. UnIssue clears the mark of the latest, B, and leaves
    // A as it was.
    EXPECT_FALSE(findRevision(db(), {{"AB", "X-2"}, "B"})[POPIV::ISSUED]);
    EXPECT_TRUE(findRevision(db(), {{"AB", "X-2"}, "A"})[POPIV::ISSUED]);

    driver.expectForm("DOCUEDIT");
    // Title is closed for several documents at once, so the size is changed and each keeps its own
    // title.
    EXPECT_EQ(driver.text("MadeBy"), "MULTIPLE");
    EXPECT_FALSE(driver.isEnabled("Title"));
    driver.pick("Size", "A0 SHEET");
    driver.press("Save");
    EXPECT_EQ(driver.answer("Yes").title, "Apply Changes");
    // The third call gives this message and no form.
    EXPECT_EQ(driver.answer().text, "Document Not Located - Cannot Edit\n");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(findDocument(db(), {"AB", "X-1"}).trimmed(POPIN::DRGSIZE), "A0");
    EXPECT_EQ(findDocument(db(), {"ABC", "Y-1"}).trimmed(POPIN::DRGSIZE), "A0");
    EXPECT_EQ(findDocument(db(), {"ABC", "Y-1"}).trimmed(POPIN::DRGTITLE), "WINDOW SCHEDULE");
    // ABC's X-1 was not picked, so it keeps its A3.
    EXPECT_EQ(findDocument(db(), {"ABC", "X-1"}).trimmed(POPIN::DRGSIZE), "A3");
}

TEST_F(FindAndChangeScreens, NumbersAreChangedInARunThenMergedAndDeletedOnTheScreen) {
    driver.start([&] { session.open(Screen::CHANDOCS); });
    driver.expectForm("CHANDOCS");
    // The screen opens on the first document, with the new number filled in from the old, so that
    // a small change needs little typing.
    EXPECT_EQ(driver.text("OldClientDrg"), "X-1");
    EXPECT_EQ(driver.text("NewClientDrg"), "X-1");
    EXPECT_EQ(driver.focused(), "OldMadeBy");
    EXPECT_EQ(driver.text("Reason"), "Changed document Number");

    // A run of renumbering: each change offers the next document.
    driver.type("NewClientDrg", "A-101");
    driver.press("Change");
    EXPECT_EQ(driver.answer("Yes").title, "Change Document Number");
    EXPECT_EQ(driver.answer().title, "Completed Changing");
    EXPECT_EQ(driver.text("OldClientDrg"), "X-2");
    EXPECT_EQ(driver.text("NewClientDrg"), "X-2");
    // After a change the cursor goes to the new number, where at first it was on the old
    // originator, so the next can be typed at once.
    EXPECT_EQ(driver.focused(), "NewClientDrg");
    driver.type("NewClientDrg", "A-102");
    driver.press("Change");
    driver.answer("Yes");
    driver.answer();
    // AB's last document is done, so the next one offered is the first of ABC.
    EXPECT_EQ(driver.text("OldMadeBy"), "ABC");
    EXPECT_EQ(driver.text("OldClientDrg"), "X-1");
    // Revisions A and B moved to the new number with their document.
    EXPECT_EQ(rowsOf(db().popiv(), {"AB", "A-102"}), 2);

    // A number that exists is a merge, asked twice; a shared revision would be refused.
    driver.type("OldClientDrg", "Y-1");
    driver.type("NewMadeBy", "AB");
    // AB/A-101 exists since the first change above, which makes this a merge.
    driver.type("NewClientDrg", "A-101");
    driver.press("Change");
    // A No to the first question leaves both documents alone and puts the reason on the message
    // line.
    driver.answer("No");
    EXPECT_EQ(driver.text("Message"), "No Good - New Number Already Exists");
    EXPECT_TRUE(findDocument(db(), {"ABC", "Y-1"}));
    driver.press("Change");
    // The first Yes accepts the change and the second the merge; the box after them reports
    // completion.
    driver.answer("Yes");
    EXPECT_EQ(driver.answer("Yes").text, "Are you sure you want to 'merge' the documents\n");
    driver.answer();
    EXPECT_FALSE(findDocument(db(), {"ABC", "Y-1"}));

    // Blank "Change To" boxes delete; one blank box is refused on the message line.
    driver.type("OldMadeBy", "AB");
    driver.type("OldClientDrg", "A-102");
    driver.type("NewClientDrg", "");
    driver.press("Change");
    // An originator without a number is neither a change nor a deletion, so it is refused before
    // any question is asked.
    EXPECT_EQ(driver.text("Message"), "No Good - one or other (orig/dwg no) Must be Completed");
    driver.type("NewMadeBy", "");
    driver.press("Change");
    EXPECT_EQ(driver.answer("Yes").title, "Delete Document Number");
    EXPECT_EQ(driver.answer().title, "Completed Deleting");
    // The two revisions counted earlier go with the document.
    EXPECT_EQ(rowsOf(db().popiv(), {"AB", "A-102"}), 0);
    EXPECT_FALSE(findDocument(db(), {"AB", "A-102"}));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::documents
