/*
 * Drives the screens for a document's comments, a revision's attached file, the incoming folder
 * and a revision's distribution, as a user would. The code given to driver.start opens a screen
 * and waits there; when the test closes that screen the code runs on, often to open the next one.
 * The comments screen takes its document from the session's task, while the attachment and
 * distribution calls are given a receipt number. Results are read from the database, the test's
 * file system and the session as well as from the boxes on the form.
 */
#include "core/configuration.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "register/forms/attachment_form.h"
#include "register/forms/comments_form.h"
#include "register/forms/distribution_form.h"
#include "register/register_fixture.h"
#include "register/screens.h"
#include "support/grid_driver.h"
#include "support/recording_opener.h"

namespace korlith::documents {
namespace {

using testing::ElementsAre;

class DocumentFilesScreens : public test::RegisterTest {
protected:
    // One revision is received and its document made the session's current one. The number is
    // padded to the width of its field, the form in which keys are held.
    DocumentFilesScreens() : drgNo(receive("ABC", "A-100", "B")) {
        session.task.madeBy = companyRef("ABC");
        session.task.clientDrg = POPIN::CLIENTDRG.padded("A-100");
    }

    const std::string drgNo;
};

TEST_F(DocumentFilesScreens, CommentsAreEditedOverSeveralLinesAndComeBack) {
    // The four openings are used up in turn: one saved, one left with Esc, one whose document
    // vanishes before Save, and one that finds no document to edit.
    driver.start([this] {
        for (int opened = 0; opened < 4; ++opened)
            editComments(session);
    });
    driver.expectForm("DOCUCOMM");
    EXPECT_EQ(driver.text("MadeBy"), "ABC");
    EXPECT_FALSE(driver.isEnabled("ClientDrg"));
    driver.type("Comments", "Awaiting the \"north\" elevation");
    // Return in this box starts a new line and does not press a button; the break is stored as
    // %/C%%/N%.
    driver.key("Return");
    driver.keys("Jo's copt");
    std::string checked;
    // Stands in for the spelling checker. It changes the text through the reference and answers
    // true, and the corrected "copy" is what Save then stores.
    desktop.spellChecker = [&](std::string& text, const std::string& caption) {
        checked = caption;
        text = replaceAll(text, "copt", "copy");
        return true;
    };
    driver.press("SpellCheck");
    EXPECT_EQ(checked, "Checking Spelling in 'Document Comments'");
    driver.press("Save");
    EXPECT_EQ(findDocument(session.db(), DocumentKey("ABC", "A-100"))[POPIN::COMMENTS],
              "Awaiting the %/Q%north%/Q% elevation%/C%%/N%Jo%/L%s copy");

    driver.expectForm("DOCUCOMM");
    EXPECT_EQ(driver.text("Comments"), "Awaiting the \"north\" elevation\r\nJo's copy");
    // Quit stores nothing; a document deleted meanwhile is reported at Save, and the screen closes.
    driver.type("Comments", "changed");
    driver.key("Esc");
    // This is already the third opening. It reads the stored text again, which shows that
    // "changed" was dropped.
    EXPECT_EQ(driver.text("Comments"), "Awaiting the \"north\" elevation\r\nJo's copy");
    driver.type("Comments", "too late");
    // The document is removed while the form is open, so opening succeeded and it is the save that
    // fails.
    findDocument(session.db(), DocumentKey("ABC", "A-100")).remove();
    driver.press("Save");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "Sorry, Cannot Locate Document (PopIN)\n");

    // The fourth opening gets this message in place of a form.
    EXPECT_EQ(driver.answer().text, "Document Not Located - Cannot Edit\n");
    EXPECT_TRUE(driver.finished());
}

// Follows a file from a folder below the incoming one into the project's store, starting with a
// Save that has no location.
TEST_F(DocumentFilesScreens, AFileIsChosenFromTheIncomingFolderAndMovedIntoTheStore) {
    files.makeFolder(incoming + "WEEK 9\\");
    files.write(incoming + "WEEK 9\\A-100 B.PDF", "the drawing");
    driver.start([this] { attachDocument(session, drgNo); });
    driver.expectForm("DOCATTADD");
    EXPECT_EQ(driver.text("Message"), "Enter Location of Attachment File");
    EXPECT_EQ(driver.text("RevNo"), "B");
    EXPECT_EQ(driver.focused(), "Location");
    // An empty location is refused, and the form stays open with the cursor back in the box.
    driver.press("Save");
    EXPECT_EQ(driver.answer().text, "You need to specify a Location for the Filename\n");
    EXPECT_EQ(driver.focused(), "Location");

    // The button opens a file chooser, which the next line answers. Nothing is moved until Save.
    driver.press("GetLocation");
    driver.choose(incoming + "WEEK 9\\A-100 B.PDF");
    EXPECT_EQ(driver.text("Location"), incoming + "WEEK 9\\A-100 B.PDF");
    driver.press("Save");
    EXPECT_TRUE(driver.finished());
    // The store has a folder for each originator, its reference filled up to eight characters with
    // underscores: ABC and five of them.
    EXPECT_EQ(files.read("C:\\P1\\ABC_____\\A-100 B.PDF"), "the drawing");
    EXPECT_FALSE(files.fileExists(incoming + "WEEK 9\\A-100 B.PDF"));
    // The revision keeps the bare file name, without the folder.
    EXPECT_EQ(fileName(drgNo), "A-100 B.PDF");
    // The folder the file came from is remembered, including the part below the incoming folder.
    EXPECT_EQ(session.memories.lastIncoming, incoming + "WEEK 9\\");
}

TEST_F(DocumentFilesScreens, AChosenFileWhoseLocationTheBoxCannotHoldIsRefusedUncut) {
    // The name is 241 letters and a four-letter ending, 245 characters, which is under the limit
    // of 254. It is the folder in front of it that takes the whole location over.
    const std::string deep = incoming + std::string(241, 'N') + ".PDF";
    files.write(deep, "the drawing");
    driver.start([this] { attachDocument(session, drgNo); });
    driver.press("GetLocation");
    driver.choose(deep);
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_EQ(box.text,
              "The location of the selected file is longer than the 254 characters that can be saved "
              "for an attachment.\nYOU SHOULD MOVE THE SELECTED FILE TO A FOLDER WITH A SHORTER PATH.\n");
    // The box stays empty. A location cut to fit would name some other file or none.
    EXPECT_EQ(driver.text("Location"), "");
    EXPECT_EQ(driver.focused(), "Location");
    EXPECT_TRUE(files.fileExists(deep));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(fileName(drgNo), "");
}

// Save looks for the file first, and an address cannot be found that way, so the user decides
// whether to keep it.
TEST_F(DocumentFilesScreens, AnAddressWithoutAFileIsKeptOnlyAfterAYes) {
    driver.start([this] { attachDocument(session, drgNo); });
    driver.type("Location", "https://store.example/p1/A-100.PDF");
    driver.press("Save");
    test::BoxText box = driver.answer("No");
    EXPECT_EQ(box.text, "A file by that name cannot be located.\nDO YOU WANT TO SAVE THE LOCATION/FILENAME "
                        "ANYWAY?\n(THIS MIGHT BE NEEDED IF THE DOCUMENT WAS STORED ON A WEB SERVER)\n");
    EXPECT_EQ(driver.focused(), "Location");
    EXPECT_EQ(fileName(drgNo), "");
    // The typed address survived the No, so a second Save asks the same question again.
    driver.press("Save");
    driver.answer("Yes");
    EXPECT_TRUE(driver.finished());
    // An address kept this way is stored whole, unlike a file moved into the store, which leaves
    // just its name.
    EXPECT_EQ(fileName(drgNo), "https://store.example/p1/A-100.PDF");
}

TEST_F(DocumentFilesScreens, ViewingARevisionWithoutAFileAttachesOneAndOpensIt) {
    // Records the command that would open a file, so no viewer starts. It has to exist before the
    // first view.
    const test::RecordingOpener opener(files);
    files.write(incoming + "A-100 B.PDF", "the drawing");
    // With no revision in hand, the file and distribution buttons do nothing.
    viewDocument(session, "        ");
    // Eight blanks and an empty string both count as no revision. These calls are made outside
    // driver.start, so they have to return without waiting on a form.
    attachDocument(session, "");
    reviewDistribution(session, "");

    // Leaving the attachment screen opens nothing.
    driver.start([this, &opener] {
        // Two views of the same revision: the first is left with Esc, and the check between them
        // runs before the second one opens.
        viewDocument(session, drgNo);
        EXPECT_FALSE(opener.ran());
        viewDocument(session, drgNo);
    });
    driver.expectForm("DOCATTADD");
    driver.key("Esc");
    driver.expectForm("DOCATTADD");
    driver.type("Location", incoming + "A-100 B.PDF");
    driver.press("Save");
    EXPECT_TRUE(driver.finished());
    // The file opened is the one in the store, under its path on the host, and not the incoming
    // file that was typed.
    EXPECT_THAT(opener.arguments(), ElementsAre(files.hostPath("C:\\P1\\ABC_____\\A-100 B.PDF")));
}

TEST_F(DocumentFilesScreens, TheIncomingFolderIsChosenOrClearedAndWrittenToTheConfiguration) {
    // Screens opened by name must be added first; the other screens in these tests are called
    // directly.
    addScreens(screens);
    files.makeFolder("C:\\ARRIVALS\\");
    driver.start([this] {
        for (int opened = 0; opened < 3; ++opened)
            session.open(Screen::LOCINCOMING);
    });
    driver.expectForm("LOCINCOMING");
    EXPECT_EQ(driver.text("Incoming"), incoming);
    // The box is for reading; the folder changes through the two buttons.
    EXPECT_FALSE(driver.isEnabled("Incoming"));
    driver.press("GetIncoming");
    driver.choose("C:\\ARRIVALS\\");
    driver.press("Save");
    EXPECT_EQ(session.installation.incoming, "C:\\ARRIVALS\\");
    // The folder is the sixteenth line of the configuration file. Splitting at the line feed
    // leaves the return on its end.
    EXPECT_EQ(split(files.read("C:\\Korlith\\Korlith.INI"), '\n').at(15), "C:\\ARRIVALS\\\r");

    driver.press("Clear");
    driver.press("Save");
    EXPECT_EQ(session.installation.incoming, "");
    // The third opening shows that the cleared folder was saved, and Esc then leaves it as it is.
    EXPECT_EQ(driver.text("Incoming"), "");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(session.installation.incoming, "");
}

TEST_F(DocumentFilesScreens, TheDistributionDetailsDeleteLinesMarkTheRevisionAndPreviewTransmittals) {
    issue(drgNo, "12", "STRUCT", Date(2026, 3, 9), "FC", 2, "A1", "000004  ");
    issue(drgNo, "11", "ENG", Date(2026, 3, 9), "BL", -1, "A1", "000007  ");
    issue(drgNo, "3", "QS", Date(2026, 3, 4), "FC", 1, "A0", "000001  ");
    std::vector<std::string> previewed;
    // A substitute for the preview screen that notes which transmittal the task carried when it
    // was opened.
    screens.add(Screen::TransmittalPreview,
                [&](Session& opened) { previewed.push_back(trim(opened.task.issuRef)); });

    driver.start([this] { reviewDistribution(session, drgNo); });
    driver.expectForm("REVNDIST");
    test::GridDriver grid{driver};
    EXPECT_THAT(grid.rows(), ElementsAre("QS|04/03/2026|3|FOR CONSTRUCTION|1xA0 & 1xA3|000001",
                                         "ENG|09/03/2026|11|FOR INFORMATION (NO PAPER)|Or@A1 & 1xA3|000007",
                                         "STRUCT|09/03/2026|12|FOR CONSTRUCTION|2xA1 & 1xA3|000004"));
    EXPECT_EQ(driver.text("DrgNo"), trim(drgNo));
    // This box follows the grid's current row, at first the oldest line.
    EXPECT_EQ(driver.text("McINo"), "000001");
    grid.select("ENG");
    EXPECT_EQ(driver.text("McINo"), "000007");
    grid.doubleClick("ENG");
    driver.press("PreviewTrans");
    // The double click and the button each open the preview, hence the same number twice.
    EXPECT_THAT(previewed, ElementsAre("11", "11"));

    driver.press("Delete");
    EXPECT_EQ(driver.answer("Yes").text, "Are You Sure\n");
    EXPECT_THAT(grid.column("Recip"), ElementsAre("QS", "STRUCT"));
    // The line's key is the transmittal number followed by the receipt number. The line is gone,
    // but transmittal 11 itself stays.
    EXPECT_FALSE(session.db().popis().find(POPIS::POPIS1, runningNumber(11) + drgNo));
    EXPECT_TRUE(session.db().poptr().find(POPTR::POPTR, runningNumber(11)));
    EXPECT_FALSE(revision(drgNo)[POPIV::ISSUED]);

    // The tick is written as soon as it is pressed; the form needs no Save for it.
    driver.press("Issued");
    EXPECT_TRUE(revision(drgNo)[POPIV::ISSUED]);
    driver.type("DrgTitle", "ground floor plan");
    // Leaving the title box is what writes it, in capitals.
    driver.key("Tab");
    EXPECT_EQ(findDocument(session.db(), DocumentKey("ABC", "A-100")).trimmed(POPIN::DRGTITLE),
              "GROUND FLOOR PLAN");

    driver.press("PreviewDist");
    driver.expectForm("Preview");
    driver.key("Esc");
    driver.expectForm("REVNDIST");

    // A revision deleted at another workstation is reported, and its tick is not shown as saved.
    table::Cursor gone = revision(drgNo);
    gone.remove();
    driver.press("Issued");
    EXPECT_EQ(driver.answer().text, "Sorry, Cannot Locate Revision (PopIV)\n");
    // The press would have cleared the tick set earlier. As that could not be written, the box
    // goes back to ticked.
    EXPECT_TRUE(driver.isChecked("Issued"));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::documents
