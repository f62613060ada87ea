/*
 * Drives the register, the receipt form and the revision screens by keys, clicks and typed text,
 * and checks both what the forms show and what the tables hold. A test follows one path between
 * forms: expectForm confirms which form is in front before its boxes are read, and answer takes
 * the message box that the last step raised. Some tests change the rows behind an open screen,
 * directly or through a second engine, to see when the screen notices. Expected receipt numbers
 * depend on the order of the receipts, those of the fixture included.
 */
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "register_project.h"
#include "support/project_rows.h"
#include "support/stand_in.h"

#include <set>
#include <thread>

#include <unistd.h>

namespace korlith::documents {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using test::StandIn;

/// Three documents: A-1 with revisions A and B, the older with a file; A-2 with none; E-1 with one.
class RegisterScreens : public test::RegisterProject {
protected:
    // Receipts are numbered as they are made: revision A of A-1 is 1, B is 2 and P1 of E-1 is 3.
    // The tests look rows up by these numbers and expect their own first receipt to be 4, so
    // another receipt here would shift them all.
    RegisterScreens() {
        addDocument({"ARCH", "A-1"}, "SITE PLAN");
        addDocument({"ARCH", "A-2"}, "ELEVATIONS", "A3");
        addDocument({"ENG", "E-1"}, "BEAM SCHEDULE");
        first = receive({"ARCH", "A-1"}, "A", Date(2026, 1, 5), "FI");
        receive({"ARCH", "A-1"}, "B", Date(2026, 2, 9), "FI");
        receive({"ENG", "E-1"}, "P1", Date(2026, 2, 1));
        // Only revision A gets a file. A-1 therefore shows a picture in the register although its
        // latest revision, B, has none, which is the case the older-file icon is for.
        table::Cursor older = findReceipt(db(), first);
        changeRevision(db(), older, [](table::Row& row) { row.set(POPIV::FILENAME, "A-1 REV A.PDF"); });
    }

    // The receipt number of A-1's revision A, the one with the file.
    std::string first;
};

using EmptyRegister = test::RegisterProject;

// Three receipts are made in one stay on the form: a new document, a second one that borrows the
// details of the first, and a further revision of the first. The lists at the end are checked
// against all three.
TEST_F(EmptyRegister, APileOfDrawingsIsReceivedFromTheKeyboardAlone) {
    openDocumentRegister();
    EXPECT_THAT(grid.rows(), ElementsAre());
    driver.press("AddDocuments");
    driver.expectForm("DOCUADD");
    EXPECT_EQ(driver.focused(), "Originator");
    EXPECT_FALSE(driver.isVisible("Title"));
    EXPECT_FALSE(driver.isEnabled("Save"));
    const int topPart = driver.frontWindow().height();

    driver.keys("arch");
    driver.key("Return");
    EXPECT_EQ(driver.focused(), "DocumentNo");
    driver.keys("a-100");
    // The first Return moves on from the number to the More button and the second presses it,
    // which looks the document up and opens the details.
    driver.key("Return");
    driver.key("Return");
    EXPECT_EQ(driver.text("Message"), "New Document");
    EXPECT_EQ(driver.focused(), "Title");
    driver.keys("ground floor plan");
    // The texts go to the revision, reason, date, incoming number, size and status, in tab order.
    // The empty one leaves the date as offered, the fixed day, which the list of earlier revisions
    // later shows as 16/03/2026.
    for (const char* typed : {"a", "fc", "", "t-1", "a1", "a"}) {
        driver.key("Tab");
        driver.keys(typed);
    }
    driver.key("Tab");
    EXPECT_EQ(driver.focused(), "SaveContinue");
    driver.key("Return");
    EXPECT_EQ(driver.focused(), "DocumentNo");
    EXPECT_FALSE(driver.isVisible("Title"));
    // The screen shrinks back to its top part.
    EXPECT_EQ(driver.frontWindow().height(), topPart);

    // The next document starts from what was entered last.
    driver.type("DocumentNo", "A-101");
    driver.key("Return");
    driver.key("Return");
    EXPECT_EQ(driver.text("Title"), "GROUND FLOOR PLAN");
    // Typing replaces the title offered.
    driver.keys("first floor plan");
    driver.key("Tab");
    driver.key("Tab");
    EXPECT_EQ(driver.text("Reason"), "FC");
    EXPECT_EQ(driver.text("TransNo"), "T-1");
    driver.key("Alt+C");

    // A further revision of the first: only its revision is new.
    driver.type("DocumentNo", "A-100");
    driver.key("Alt+M");
    EXPECT_EQ(driver.text("Message"), "Existing Document");
    EXPECT_EQ(driver.focused(), "Revision");
    EXPECT_THAT(driver.text("PrevRevisions"), HasSubstr("A    16/03/2026  T-1"));
    // The space in front is part of the test: the row below holds "B  ", so it has to be dropped
    // and the letter made a capital.
    driver.keys(" b");
    for (const char* box : {"Reason", "DateRecd", "TransNo", "Size", "Status", "SaveContinue"}) {
        driver.key("Tab");
        EXPECT_EQ(driver.focused(), box);
    }
    driver.key("Alt+S");
    EXPECT_TRUE(driver.finished() || driver.front() == "DOCUINVT");
    driver.expectForm("DOCUINVT");

    // Numbers run in order of receipt across documents, so B of A-100 is 3. The register has one
    // row for each document with its latest revision, so A-100 appears once, with B.
    EXPECT_THAT(revisions(),
                ElementsAre("1|ARCH|A-100|A  |FC|F", "2|ARCH|A-101|A  |FC|F", "3|ARCH|A-100|B  |FC|F"));
    EXPECT_EQ(getTitleByDrgNo(db(), {"ARCH", "A-101"}), padRight("FIRST FLOOR PLAN", 100));
    EXPECT_THAT(grid.rows(), ElementsAre("[ ]|ARCH|A-100|B|GROUND FLOOR PLAN|A1|FC|",
                                         "[ ]|ARCH|A-101|A|FIRST FLOOR PLAN|A1|FC|"));
    // The last reason and incoming number stay in the session's task after the form has closed,
    // the number padded to 15 characters.
    EXPECT_EQ(session.task.drgRese, "FC");
    EXPECT_EQ(session.task.transNo, padRight("T-1", 15));
}

TEST_F(RegisterScreens, TicksPickDocumentsAndTurnTheRegisterToItsPickedMode) {
    openDocumentRegister();
    EXPECT_THAT(grid.rows(),
                ElementsAre("[ ]|ARCH|A-1|B|SITE PLAN|A1|FI|[picture]", "[ ]|ARCH|A-2||ELEVATIONS|A3||",
                            "[ ]|ENG|E-1|P1|BEAM SCHEDULE|A1|FC|"));
    EXPECT_EQ(grid.picture("Att"), forms::Icon::OlderFile);
    EXPECT_EQ(driver.text("CLIENTDRG"), "A-1");
    EXPECT_EQ(driver.text("REVNO"), "B");
    // A tick also moves on to the next row, so ticking A-1 lands on A-2. The two clicks further
    // down tick A-2 and E-1, and since E-1 is the last row the register stays there with three
    // picks.
    grid.click("Picked");
    EXPECT_EQ(driver.text("CLIENTDRG"), "A-2");
    EXPECT_EQ(driver.text("Picked"), "1");
    EXPECT_EQ(driver.text("Edit"), "Multi-&Edit\n(1 Documents Picked)");
    for (const char* hidden : {"Browse", "Comments", "AddDocuments", "Delete", "Import"})
        EXPECT_FALSE(driver.isVisible(hidden)) << hidden;
    EXPECT_TRUE(driver.isVisible("SelectNone"));
    EXPECT_TRUE(driver.isVisible("SavePicked"));
    grid.click("Picked");
    grid.click("Picked");
    EXPECT_EQ(driver.text("CLIENTDRG"), "E-1");
    EXPECT_EQ(driver.text("Picked"), "3");
    EXPECT_THAT(grid.column("Picked"), ElementsAre("[x]", "[x]", "[x]"));

    // With picks a double click is the multi-edit's, never the revisions'.
    grid.doubleClick("BEAM SCHEDULE");
    driver.expectForm("DOCUEDIT");
    EXPECT_EQ(driver.text("MadeBy"), "MULTIPLE");
    driver.key("Esc");
    driver.expectForm("DOCUINVT");
    grid.select("A-2");
    // A click on a ticked row takes the tick away again, so three picks become two.
    grid.click("Picked");
    EXPECT_EQ(driver.text("Picked"), "2");
    driver.press("SelectNone");
    EXPECT_EQ(driver.text("Picked"), "0");
    EXPECT_EQ(driver.text("Edit"), "&Edit");
    EXPECT_TRUE(driver.isVisible("Browse"));
    EXPECT_THAT(grid.column("Picked"), ElementsAre("[ ]", "[ ]", "[ ]"));

    // Written behind the open register, so the button after it has to bring in the changed row.
    // The star in the caption belongs to the current document alone: it is absent on E-1 and
    // appears once A-2 is selected.
    findDocument(db(), {"ARCH", "A-2"}).set(POPIN::COMMENTS, "CHECK LEVELS");
    driver.press("Last");
    EXPECT_EQ(driver.text("CLIENTDRG"), "E-1");
    EXPECT_EQ(driver.text("Comments"), "&Comments");
    grid.select("A-2");
    EXPECT_EQ(driver.text("Comments"), "&Comments *");
    driver.press("First");
    EXPECT_EQ(driver.text("CLIENTDRG"), "A-1");
    EXPECT_EQ(driver.focused(), "Grid1");
}

TEST_F(RegisterScreens, HeadingsSortAroundTheDocumentInHandAndOnlyADocumentWithoutRevisionsIsDeleted) {
    openDocumentRegister();
    grid.select("A-2");
    // The sort keeps the document in hand: A-2 stays current, although BEAM SCHEDULE is now the
    // first row.
    grid.clickHeading("Title");
    EXPECT_EQ(driver.text("CLIENTDRG"), "A-2");
    EXPECT_THAT(grid.column("Title"), ElementsAre("BEAM SCHEDULE", "ELEVATIONS", "SITE PLAN"));
    // Ordered by the reason of the latest revision: A-2 has none and comes first, then E-1 with
    // FC, then A-1 with FI.
    grid.clickHeading("Reason");
    EXPECT_THAT(grid.column("Document No."), ElementsAre("A-2", "E-1", "A-1"));

    grid.select("A-1");
    driver.press("Delete");
    const test::BoxText refused = driver.answer();
    EXPECT_EQ(refused.title, "Unable to Delete");
    EXPECT_EQ(refused.text,
              "Unable To Delete - Revisions Exist.\nDelete revisions first - then delete Document\n");
    grid.select("A-2");
    // A-2 has no revisions, so the question comes in place of the refusal. After No the document
    // is still there, and the second press can ask again.
    driver.press("Delete");
    EXPECT_EQ(driver.answer("No").title, "Delete Document");
    driver.press("Delete");
    driver.answer("Yes");
    EXPECT_THAT(documentsIn(POPIN::POPIN1), ElementsAre("ARCH|A-1", "ENG|E-1"));
    EXPECT_EQ(grid.rows().size(), 2u);
}

TEST_F(RegisterScreens, APageShowsWhatAnotherWorkstationReceivedBeforeIt) {
    openDocumentRegister();
    EXPECT_THAT(grid.column("Att"), ElementsAre("[picture]", "", ""));
    {
        // The other workstation receives a revision of each document, the first two with files.
        table::Engine other(files);
        const Database theirs(other, session.project.dataLocation);
        for (const auto& [document, revNo, file] :
             {std::tuple{DocumentKey("ARCH", "A-1"), "C", "A-1 REV C.PDF"},
              {{"ARCH", "A-2"}, "A", "A-2.PDF"},
              {{"ENG", "E-1"}, "P2", ""}}) {
            table::Cursor revision =
                findReceipt(theirs, test::receiveRevision(theirs, RevisionKey(document, revNo), today, "FI"));
            changeRevision(theirs, revision, [&](table::Row& row) { row.set(POPIV::FILENAME, file); });
        }
    }
    // The click makes the register read its rows again, this time in title order, which puts E-1
    // first.
    grid.clickHeading("Title");
    EXPECT_THAT(grid.rows(), ElementsAre("[ ]|ENG|E-1|P2|BEAM SCHEDULE|A1|FI|",
                                         "[ ]|ARCH|A-2|A|ELEVATIONS|A3|FI|[picture]",
                                         "[ ]|ARCH|A-1|C|SITE PLAN|A1|FI|[picture]"));
    grid.select("A-1");
    // Revision C is now the latest of A-1 and has a file of its own, so the icon is Save. Before,
    // only revision A had one and the icon was OlderFile.
    EXPECT_EQ(grid.picture("Att"), forms::Icon::Save);
}

TEST_F(RegisterScreens, ThePageAfterAnotherWorkstationChangedFilesShowsThemInTheAttColumn) {
    openDocumentRegister();
    grid.clickHeading("Title");
    EXPECT_THAT(grid.column("Att"), ElementsAre("", "", "[picture]"));
    grid.select("A-1");
    EXPECT_EQ(grid.picture("Att"), forms::Icon::OlderFile);
    {
        // A-1's older revision loses its file and E-1's only one gains one; A-2 receives three, the first
        // with a file, the last with one too but deleted.
        table::Engine other(files);
        const Database theirs(other, session.project.dataLocation);
        // Answers the cursor of the changed row, so that the caller can go on to delete that same
        // revision.
        const auto setFile = [&](const std::string& drgNo, const char* file) {
            table::Cursor revision = findReceipt(theirs, drgNo);
            changeRevision(theirs, revision, [&](table::Row& row) { row.set(POPIV::FILENAME, file); });
            return revision;
        };
        const auto receiveA2 = [&](const char* revNo) {
            return test::receiveRevision(theirs, RevisionKey({"ARCH", "A-2"}, revNo), today, "FI");
        };
        // A-1 now has no file on either revision, so its picture has to disappear, not just change
        // its icon.
        setFile(first, "");
        setFile(findLatestRevision(theirs, {"ENG", "E-1"})[POPIV::DRGNO], "E-1.PDF");
        // These steps leave A-2 with A, which has a file, and B, which has none, while C is
        // deleted again. B must count as the latest and C's file must not count at all, so the
        // expected icon is OlderFile, on account of A.
        setFile(receiveA2("A"), "A-2 A.PDF");
        receiveA2("B");
        table::Cursor deleted = setFile(receiveA2("C"), "A-2 C.PDF");
        deleteRevision(theirs, deleted);
    }
    // Moving to the last row is enough to bring in the changes. The title order chosen earlier
    // still holds, so the last row is A-1.
    driver.press("Last");
    EXPECT_THAT(grid.rows(),
                ElementsAre("[ ]|ENG|E-1|P1|BEAM SCHEDULE|A1|FC|[picture]",
                            "[ ]|ARCH|A-2|B|ELEVATIONS|A3|FI|[picture]", "[ ]|ARCH|A-1|B|SITE PLAN|A1|FI|"));
    EXPECT_EQ(driver.text("REVNO"), "B");
    grid.select("E-1");
    EXPECT_EQ(grid.picture("Att"), forms::Icon::Save);
    EXPECT_EQ(driver.text("REVNO"), "P1");
    grid.select("A-2");
    EXPECT_EQ(grid.picture("Att"), forms::Icon::OlderFile);
}

/// The calls of a workstation whose writes to the revisions stop for a while once the header is marked, as
/// though the server were slow to take them: its write stands in mid-course meanwhile.
class MarkedThenSlow : public os::SystemCalls {
public:
    // Takes the write end of a pipe, which gets one byte when the header has been marked. The
    // descriptor stays the caller's to close.
    explicit MarkedThenSlow(int told) : told_(told) {}

    // A later write brings a descriptor and no path, so the descriptors of the revisions' table
    // are noted here. The path is put in capitals first, so a name in small letters matches too.
    int open(const char* path, int flags) override {
        const int descriptor = os::SystemCalls::open(path, flags);
        if (descriptor >= 0 && upper(path).ends_with("POPIV.DBF"))
            revisions_.insert(descriptor);
        return descriptor;
    }
    int64_t write(int descriptor, const void* bytes, size_t size, uint64_t offset) override {
        // The real write comes before the pause. The mark is therefore in the file when the other
        // process is told, and the rest of the write is still to come.
        const int64_t written = os::SystemCalls::write(descriptor, bytes, size, offset);
        // The mark and the change count, written before anything else.
        if (revisions_.contains(descriptor) && offset == 16 && !hasPaused_) {
            hasPaused_ = true;
            EXPECT_EQ(::write(told_, "x", 1), 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        return written;
    }

private:
    int told_;
    std::set<int> revisions_;
    bool hasPaused_ = false;
};

TEST_F(RegisterScreens, APageReadWhileAnotherWorkstationIsInMidWriteShowsTheWriteOnceItEnds) {
    openDocumentRegister();
    EXPECT_THAT(grid.column("Rev"), ElementsAre("B", "", "P1"));
    int marked[2];
    ASSERT_EQ(pipe(marked), 0);
    // The other workstation is a process with its own file system object over the same home
    // folder. Only its calls are slowed down, and the register's reads and writes run as usual.
    test::ChildProcess other([&] {
        MarkedThenSlow calls(marked[1]);
        os::FileSystem theirFiles(files.hostHome(), calls);
        table::Engine theirs(theirFiles);
        const Database db(theirs, session.project.dataLocation);
        table::Row revision = test::revisionRow(db, RevisionKey({"ARCH", "A-2"}, "A"), today, "FI");
        addRevision(db, revision.set(POPIV::FILENAME, "A-2.PDF"));
    });
    char byte = 0;
    // Blocks until the writer has marked the header. Without this wait the page could be read
    // before the write had begun, and the test would pass or fail by chance.
    ASSERT_EQ(read(marked[0], &byte, 1), 1);
    // The revisions' header is marked now, and its writer holds the lock: the page, whose cache is warm,
    // finds the mark at its look at the end, waits for the writer and reads again.
    driver.press("Last");
    EXPECT_THAT(grid.rows(), ElementsAre("[ ]|ARCH|A-1|B|SITE PLAN|A1|FI|[picture]",
                                         "[ ]|ARCH|A-2|A|ELEVATIONS|A3|FI|[picture]",
                                         "[ ]|ENG|E-1|P1|BEAM SCHEDULE|A1|FC|"));
    EXPECT_EQ(other.wait(), 0);
    close(marked[0]);
    close(marked[1]);
    // In title order the rows are E-1, A-2 and A-1, so the pictures belong to the file just
    // received and to A-1's older one.
    grid.clickHeading("Title");
    EXPECT_THAT(grid.column("Att"), ElementsAre("", "[picture]", "[picture]"));
}

TEST_F(RegisterScreens, TheReceiptFormRefusesWhatIsMissingAndOffersARepeatAsAwaitingIssue) {
    openDocumentRegister();
    driver.press("AddDocuments");
    driver.expectForm("DOCUADD");
    // It starts on the register's document.
    EXPECT_EQ(driver.text("Originator"), "ARCH");
    EXPECT_EQ(driver.text("DocumentNo"), "A-1");
    driver.type("DocumentNo", "");
    driver.press("More");
    EXPECT_EQ(driver.answer().text, "Sorry, you must complete the Document Number BEFORE entering details\n");
    EXPECT_EQ(driver.focused(), "DocumentNo");
    driver.type("DocumentNo", "A-1");
    driver.press("More");
    // The details stay closed while no revision is given. They are closed below as well once A is
    // entered, since that revision exists already.
    EXPECT_FALSE(driver.isEnabled("Reason"));
    driver.type("Revision", "");
    driver.key("Tab");
    driver.press("Save");
    EXPECT_EQ(driver.answer().title, "ERROR");
    EXPECT_EQ(driver.focused(), "Revision");

    // Receipt 1 is marked as issued so that the Yes below has something to undo. Afterwards its
    // flag has to be F again, and the list must still hold three rows because the repeat adds
    // none.
    const table::Cursor issued = findReceipt(db(), first);
    table::Cursor row = issued;
    changeRevision(db(), row, [](table::Row& revision) { revision.set(POPIV::ISSUED, true); });
    driver.type("Revision", "a");
    driver.key("Tab");
    EXPECT_FALSE(driver.isEnabled("Reason"));
    driver.press("Save");
    const test::BoxText question = driver.answer("Yes");
    EXPECT_EQ(question.title, "Existing Revision");
    EXPECT_THAT(question.text, HasSubstr("This Revision has been received already, on 05/01/2026."));
    EXPECT_THAT(question.text, HasSubstr("DO YOU WANT TO MARK THE EXISITING ONE AS 'UN-ISSUED'."));
    driver.expectForm("DOCUINVT");
    EXPECT_THAT(revisions(), ElementsAre("1|ARCH|A-1|A  |FI|F", "2|ARCH|A-1|B  |FI|F", "3|ENG|E-1|P1 |FC|F"));

    // Without a label for the incoming number the project keeps none.
    setDescByRef(db(), "0TR", "");
    // A number left over from earlier work must not slip into a receipt while its box is hidden.
    // That is why receipt 4 is expected to hold fifteen spaces and not T-5.
    session.task.transNo = "T-5";
    driver.press("AddDocuments");
    EXPECT_FALSE(driver.isVisible("TransNo"));
    // Left without a save, the register stands on the document looked up last.
    driver.type("Originator", "ENG");
    driver.type("DocumentNo", "E-1");
    driver.press("More");
    driver.press("Quit");
    driver.expectForm("DOCUINVT");
    EXPECT_EQ(driver.text("CLIENTDRG"), "E-1");
    grid.select("A-1");

    // A date far ahead is asked about; No keeps the form and stores nothing.
    driver.press("AddDocuments");
    driver.press("More");
    driver.type("Revision", "C");
    driver.key("Tab");
    // 1 June 2026 is well past the fixed day, 16 March. Once accepted it also becomes the date of
    // the session's task, which the last check looks at.
    driver.type("DateRecd", "01/06/2026");
    driver.pick("Reason", "FC");
    driver.press("Save");
    EXPECT_EQ(driver.answer("No").title, "Date in Future");
    EXPECT_EQ(driver.focused(), "DateRecd");
    EXPECT_EQ(revisions().size(), 3u);
    driver.press("Save");
    driver.answer("Yes");
    driver.expectForm("DOCUINVT");
    EXPECT_EQ(revisions().back(), "4|ARCH|A-1|C  |FC|F");
    EXPECT_EQ(findReceipt(db(), "4")[POPIV::TRANSNO], std::string(15, ' '));
    EXPECT_EQ(session.task.date, Date(2026, 6, 1));
}

TEST_F(RegisterScreens, TheRevisionsOfADocumentAreAddedCorrectedMarkedAndDeleted) {
    // Gives receipt 1 an issue line. It plays two parts below: it has to follow when the revision
    // is renamed, and it bars the revision from being deleted.
    addLine(first, "ENG     ");
    openDocumentRegister();
    grid.doubleClick("A-1");
    driver.expectForm("DOCUREVN");
    EXPECT_THAT(grid.headings(), ElementsAre("Rev", "Issue Reason (to us)", "Date Recd", "Trans No.",
                                             "Status", "Issued", "Att"));
    // Ordered by date received, the latest first, so B of 9 February stands above A of 5 January.
    EXPECT_THAT(grid.rows(), ElementsAre("B|FOR INFORMATION|09/02/2026|||[ ]|",
                                         "A|FOR INFORMATION|05/01/2026|||[ ]|[picture]"));
    EXPECT_EQ(driver.text("REVNO"), "B");
    EXPECT_EQ(driver.text("DATERECD"), "09/02/2026");
    EXPECT_TRUE(driver.isEnabled("Distribution"));
    EXPECT_FALSE(driver.isVisible("ViewDocument"));

    // The click stores the flag at once, without a save. It makes B an issued revision, which the
    // reissue below has to turn back to F.
    grid.click("Issued");
    EXPECT_EQ(revisions()[1], "2|ARCH|A-1|B  |FI|T");
    // Saved unchanged, the highlighted revision is offered for issue again, and no number is used up.
    driver.press("Add");
    driver.expectForm("REVNADD");
    EXPECT_EQ(driver.text("REVNO"), "B");
    EXPECT_EQ(driver.text("DRGTITLE"), "SITE PLAN");
    driver.press("Save");
    const test::BoxText question = driver.answer("Yes");
    EXPECT_EQ(question.title, "Document Already Received");
    EXPECT_EQ(question.text, "Document Already Received On: 09/02/2026 Do You want to Reissue it?\n");
    driver.expectForm("DOCUREVN");
    EXPECT_EQ(revisions()[1], "2|ARCH|A-1|B  |FI|F");
    EXPECT_EQ(grid.cell("Issued"), "[ ]");

    driver.press("Add");
    driver.type("REVNO", "C");
    driver.type("DATERECD", "10/03/2026");
    driver.pick("DRGRESE", "FC");
    driver.press("Save");
    driver.expectForm("DOCUREVN");
    EXPECT_EQ(grid.rows().front(), "C|FOR CONSTRUCTION|10/03/2026|||[ ]|");
    // Three receipts came before this one, so the number 4 shows that reissuing B took none.
    EXPECT_EQ(revisions().back(), "4|ARCH|A-1|C  |FC|F");
    EXPECT_EQ(findReceipt(db(), "4")[POPIV::TRANSNO], std::string(15, ' '));

    grid.select("05/01/2026");
    driver.press("Edit");
    driver.expectForm("REVNEDIT");
    EXPECT_EQ(driver.text("REVNO"), "A");
    // B belongs to receipt 2 of the same document, so the new name is refused. The form stays open
    // and the next name can be typed straight away.
    driver.type("REVNO", "B");
    driver.press("Save");
    EXPECT_EQ(driver.answer().title, "Existing Revision");
    driver.type("REVNO", "A1");
    driver.type("DATERECD", "11/03/2026");
    driver.press("Save");
    driver.expectForm("DOCUREVN");
    // The corrected date puts it first.
    EXPECT_THAT(grid.column("Rev"), ElementsAre("A1", "C", "B"));
    // An issue line holds its own copy of the revision, found here by the receipt number. The
    // correction has to reach it too, or the line would still say A.
    EXPECT_EQ(db().popis().find(POPIS::POPIS, first)[POPIS::REVNO], "A1 ");

    grid.select("A1");
    driver.press("Delete");
    EXPECT_EQ(driver.answer().text,
              "Unable To Delete - Issues Exist.\nDelete distribution first - then delete revision\n");
    EXPECT_EQ(driver.focused(), "Grid1");
    // C has no issue lines, so it may go once the question is answered with Yes.
    grid.select("C");
    driver.press("Delete");
    EXPECT_EQ(driver.answer("Yes").title, "Delete Document Revision");
    EXPECT_THAT(grid.column("Rev"), ElementsAre("A1", "B"));

    // The title is stored when the focus leaves its box, in capitals and padded to 100 characters,
    // with no button pressed.
    driver.type("DRGTITLE", "site layout");
    driver.key("Tab");
    EXPECT_EQ(getTitleByDrgNo(db(), {"ARCH", "A-1"}), padRight("SITE LAYOUT", 100));
    driver.press("Quit");
    driver.expectForm("DOCUINVT");
    // The register goes by date received and not by receipt number: receipt 1, now A1 of 11 March,
    // comes ahead of receipt 2 of 9 February. Its file came through the correction, so the picture
    // is still there.
    EXPECT_EQ(grid.currentRow(), "[ ]|ARCH|A-1|A1|SITE LAYOUT|A1|FI|[picture]");
}

TEST_F(RegisterScreens, ADocumentWithoutRevisionsOpensAnEmptyListWhoseButtonsAdd) {
    openDocumentRegister();
    grid.select("A-2");
    driver.press("Browse");
    driver.expectForm("DOCUREVN");
    EXPECT_THAT(grid.rows(), ElementsAre());
    // There is no row to work on, so Delete leaves the list as it was, and Edit opens the form for
    // adding.
    driver.press("Delete");
    driver.expectForm("DOCUREVN");
    driver.press("Edit");
    driver.expectForm("REVNADD");
    EXPECT_EQ(driver.text("REVNO"), "");
    EXPECT_EQ(driver.text("DATERECD"), "");
    driver.press("Save");
    EXPECT_EQ(driver.answer().text, "Sorry, you must complete the Revision\n");
    EXPECT_EQ(driver.focused(), "REVNO");
    driver.key("Esc");
    driver.expectForm("DOCUREVN");
    EXPECT_THAT(grid.rows(), ElementsAre());
}

TEST_F(RegisterScreens, ARevisionDeletedAtAnotherWorkstationIsReportedAndLeavesTheList) {
    openDocumentRegister();
    driver.press("Browse");
    driver.expectForm("DOCUREVN");
    // Removes the row of B, the revision in hand, while the list is open and still shows it.
    findReceipt(db(), "2").remove();
    driver.press("Edit");
    driver.expectForm("REVNEDIT");
    // Its fields start blank, as for a receipt that is not found.
    EXPECT_EQ(driver.text("REVNO"), "");
    // All three boxes are filled, so the report that follows is about the missing row and not
    // about an empty box.
    driver.type("REVNO", "B1");
    driver.type("DATERECD", "09/02/2026");
    driver.pick("DRGRESE", "FI");
    driver.press("Save");
    const test::BoxText report = driver.answer();
    EXPECT_EQ(report.title, "Error");
    EXPECT_EQ(report.text,
              "This revision has been deleted at another workstation; the change has not been saved.\n");
    driver.expectForm("REVNEDIT");
    driver.key("Esc");
    driver.expectForm("DOCUREVN");
    // The list still shows B at this point. The click finds its row gone, reports it and has the
    // list read again, which leaves A.
    grid.click("Issued");
    EXPECT_EQ(driver.answer().title, "Error");
    EXPECT_THAT(grid.column("Rev"), ElementsAre("A"));
    EXPECT_THAT(revisions(), ElementsAre("1|ARCH|A-1|A  |FI|F", "3|ENG|E-1|P1 |FC|F"));

    // So is a new title for a document deleted there; passing over the title stores nothing.
    findDocument(db(), {"ARCH", "A-1"}).remove();
    driver.focus("DRGTITLE");
    driver.key("Tab");
    driver.expectForm("DOCUREVN");
    driver.type("DRGTITLE", "site layout");
    driver.key("Tab");
    const test::BoxText title = driver.answer();
    EXPECT_EQ(title.text, "Sorry, Cannot Locate Document (PopIN)\n");
    EXPECT_EQ(driver.focused(), "DRGTITLE");
    // The refused title must not bring the deleted document back as a new row.
    EXPECT_FALSE(findDocument(db(), {"ARCH", "A-1"}));
}

TEST_F(RegisterScreens, TheRegisterKeepsItsColumnWidths) {
    openDocumentRegister();
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
    // Opened after the register has closed, because that is when the widths are written.
    const table::Table settings = engine.open("C:\\Korlith\\SETTINGS.DBF");
    std::vector<std::string> kept;
    // Each row becomes one text of setting and width. The value goes through a number first, so
    // its padding plays no part and a width of nothing would end in "=0".
    for (const table::Cursor& row : settings.rows())
        kept.push_back(trimRight(row.trimmed(table::TextField("SETTING", 30))) + "=" +
                       std::to_string(leadingNumber(trim(row.trimmed(table::TextField("DATAVAL", 30))))));
    EXPECT_EQ(kept.size(), 7u);
    EXPECT_THAT(kept, testing::Contains(testing::StartsWith("DOCUINVT\\COL2\\WIDTH=")));
    EXPECT_THAT(kept, testing::Not(testing::Contains(testing::EndsWith("=0"))));
}

TEST_F(RegisterScreens, TheColumnsOpenAtTheirOwnWidthsUntilTheUserGivesOthers) {
    // Opens the settings afresh at each call, so it answers what has been stored up to then. The
    // value is not trimmed, because its padding is checked as well.
    const auto kept = [this] {
        std::map<std::string, std::string> kept;
        for (const table::Cursor& row : engine.open("C:\\Korlith\\SETTINGS.DBF").rows())
            kept[row.trimmed(table::TextField("SETTING", 30))] = row[table::TextField("DATAVAL", 30)];
        return kept;
    };
    // The pick list has to exist before the register opens, so it is made here by hand. The 2 lets
    // the register open once more after the first Quit, to show the stored widths in the same
    // test.
    createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
    openScreen(Screen::DOCUINVT, "DOCUINVT", 2);
    std::map<std::string, int> widths = grid.widths();
    for (const auto& [heading, width] :
         std::map<std::string, int>{{"Originator", 70}, {"Document No.", 200}, {"Title", 275}, {"Size", 40}})
        EXPECT_EQ(widths[heading], width) << heading;
    // Narrower ones are as wide as their headings.
    for (const auto& [heading, width] :
         std::map<std::string, int>{{"Picked", 25}, {"Rev", 25}, {"Reason", 25}})
        EXPECT_THAT(widths[heading], testing::AllOf(testing::Ge(width), testing::Le(60))) << heading;
    grid.resize("Title", 320);
    grid.resize("Originator", 90);
    driver.press("Quit");
    // A width is stored as text, set to the right in ten characters and then padded to thirty.
    // Columns count from 0 at Picked, so COL1 is Originator, COL2 Document No. and COL4 Title.
    // COL2 is stored too, although nobody resized it.
    EXPECT_EQ(kept()["DOCUINVT\\COL4\\WIDTH"], padRight(padLeft(320, 10), 30));
    EXPECT_EQ(kept()["DOCUINVT\\COL2\\WIDTH"], padRight(padLeft(200, 10), 30));

    // Opened again, the register shows the widths that were kept.
    driver.expectForm("DOCUINVT");
    widths = grid.widths();
    EXPECT_EQ(widths["Title"], 320);
    EXPECT_EQ(widths["Originator"], 90);
    EXPECT_EQ(widths["Document No."], 200);
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(kept()["DOCUINVT\\COL1\\WIDTH"], padRight(padLeft(90, 10), 30));
}

TEST_F(RegisterScreens, TheFileLineNamesWhereAFileIsKeptAndClearingItKeepsTheFile) {
    session.project.wwwLink = true;
    session.project.wwwBasePath = "https://store.example/p1/";
    table::Cursor latest = findReceipt(db(), "2");
    // The project has its link switched on, yet the place is told for each file: this name, with a
    // folder and a slash, reads as stored remotely, while the bare name of revision A reads as
    // local.
    changeRevision(db(), latest, [](table::Row& row) { row.set(POPIV::FILENAME, "ARCH/A-1 REV B.PDF"); });
    openDocumentRegister();
    driver.press("Browse");
    driver.expectForm("DOCUREVN");
    EXPECT_EQ(driver.text("Filename"), "ARCH/A-1 REV B.PDF (Stored in Tessivo)");
    EXPECT_TRUE(driver.isVisible("ClearFilename"));
    EXPECT_TRUE(driver.isEnabled("ViewDocument"));
    grid.select("05/01/2026");
    EXPECT_EQ(driver.text("Filename"), "A-1 REV A.PDF (Stored Locally)");

    driver.press("ClearFilename");
    const test::BoxText question = driver.answer("No");
    EXPECT_EQ(question.title, "Clear");
    EXPECT_EQ(question.text, "Clear Document File Name\n");
    // After No the name is still in the row. After Yes it is empty, and the button for clearing
    // goes away with it.
    EXPECT_EQ(findReceipt(db(), first).trimmed(POPIV::FILENAME), "A-1 REV A.PDF");
    driver.press("ClearFilename");
    driver.answer("Yes");
    EXPECT_EQ(findReceipt(db(), first).trimmed(POPIV::FILENAME), "");
    EXPECT_EQ(driver.text("Filename"), "No Document Linked");
    EXPECT_FALSE(driver.isVisible("ClearFilename"));
    // B keeps its file and is the first row, so only the picture of A disappears.
    EXPECT_THAT(grid.column("Att"), ElementsAre("[picture]", ""));
}

TEST_F(RegisterScreens, F7OpensTheCompaniesFromTheOriginatorAndTheFocusComesBackThere) {
    // A plain form takes the place of the companies screen, since only the way there and back is
    // tested.
    screens.add(Screen::COMPANY, [](Session& session) { StandIn(session.desktop, "COMPANY").run(); });
    openDocumentRegister();
    driver.press("AddDocuments");
    EXPECT_TRUE(driver.isEnabled("GetOriginator"));
    EXPECT_TRUE(driver.isEnabled("GetDocumentNo"));
    driver.key("F7");
    driver.expectForm("COMPANY");
    driver.key("Esc");
    driver.expectForm("DOCUADD");
    // Esc brings the focus back to the box from which F7 was pressed, and Tab then runs on in its
    // usual order.
    EXPECT_EQ(driver.focused(), "Originator");
    driver.key("Tab");
    EXPECT_EQ(driver.focused(), "DocumentNo");
    driver.key("Tab");
    EXPECT_EQ(driver.focused(), "More");
}

TEST_F(RegisterScreens, BoxesLeftEmptyTakeTheRevisionInHandWhenTheScreenComesBack) {
    screens.add(Screen::COMPANY, [](Session& session) { StandIn(session.desktop, "COMPANY").run(); });
    openDocumentRegister();
    driver.press("AddDocuments");
    // Both boxes held A-1's values when the form opened and are emptied by hand. They are filled
    // again by the return from the other screen, not by the opening.
    driver.type("DocumentNo", "");
    driver.type("Originator", "");
    driver.key("F7");
    driver.expectForm("COMPANY");
    driver.key("Esc");
    driver.expectForm("DOCUADD");
    EXPECT_EQ(driver.text("Originator"), "ARCH");
    EXPECT_EQ(driver.text("DocumentNo"), "A-1");

    // After a save the revision in hand is the one stored; a box that holds something keeps it.
    driver.type("Originator", "ENG");
    driver.type("DocumentNo", "E-1");
    driver.press("More");
    driver.type("Revision", "P2");
    driver.key("Tab");
    driver.pick("Reason", "FC");
    driver.press("SaveContinue");
    // Only this box is empty when the document screen closes. It takes E-1 from the receipt just
    // saved, not A-1, with which the form had opened.
    driver.type("DocumentNo", "");
    driver.press("GetDocumentNo");
    driver.expectForm("DOCUMENT");
    driver.key("Esc");
    driver.expectForm("DOCUADD");
    EXPECT_EQ(driver.text("Originator"), "ENG");
    EXPECT_EQ(driver.text("DocumentNo"), "E-1");
    // The other way round: the empty originator takes ENG, while E-9 stays as typed, although no
    // such document exists and the revision in hand belongs to E-1.
    driver.type("Originator", "");
    driver.type("DocumentNo", "E-9");
    driver.press("GetOriginator");
    driver.key("Esc");
    driver.expectForm("DOCUADD");
    EXPECT_EQ(driver.text("Originator"), "ENG");
    EXPECT_EQ(driver.text("DocumentNo"), "E-9");
}

} // namespace
} // namespace korlith::documents
