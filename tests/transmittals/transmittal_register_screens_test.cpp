/*
 * Drives the transmittal screens through their controls and compares what they show with what the
 * tables, the files and the mail server then hold. A test opens the register, goes from there to
 * the details, the added line, the notes, the preview or the print-shop request, and comes back by
 * closing each form in turn. The screens share the session's task fields and the project tables,
 * so several tests change these behind an open screen to see how it copes. Rows must be stored and
 * settings made before the register opens.
 */
#include "register_rows.h"

#include "companies/screens.h"
#include "core/work_tables.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "platform/table/table.h"
#include "support/grid_driver.h"
#include "support/mail_server.h"
#include "support/program_session.h"
#include "transmittals/screens.h"
#include "transmittals/transmittal_details.h"
#include "transmittals/transmittal_register.h"

namespace korlith::transmittals {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The transmittal register and the screens that it opens, worked as a user does, on a project with three
/// transmittals. The printed note's preview records the serial that it was asked for.
class TransmittalScreensTest : public testing::Test,
                               protected test::ProgramSession,
                               protected test::TransmittalRows {
protected:
    // Bases are built in the order declared, ProgramSession before TransmittalRows, so the engine
    // passed on here already stands.
    TransmittalScreensTest() : TransmittalRows(engine) {
        addScreens(screens);
        companies::addScreens(screens);
        session.project.dataLocation = folder;
        // The folder ends in a backslash because file names are joined straight onto it, as the
        // development marker is in the test of the cascades.
        session.installation.whereAmI = "C:\\Korlith\\";
        files.makeFolder(session.installation.tempDir);
        storeThreeTransmittals();
    }

    // Has to be called before the register is opened. Tests that leave it out meet the real form
    // "Preview" instead.
    void withPreview() {
        screens.add(Screen::TransmittalPreview,
                    [this](Session& opened) { previewed.push_back(trim(opened.task.issuRef)); });
    }

    /// Opens the register that many times, one after the other, each time with no picks, as the main menu
    /// does.
    void openRegister(int times = 1) {
        // The count is captured by value because this function returns while the register is still
        // open, and the loop goes on to the next opening only when that one closes.
        driver.start([this, times] {
            for (int time = 0; time < times; ++time) {
                // The picks live in a work table that the opener creates, so each opening starts
                // with nothing ticked.
                createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::bySerial});
                session.open(Screen::TRANSMIT);
            }
        });
        driver.expectForm("TRANSMIT");
    }

    void openDetailsOf(std::string_view serial) {
        openRegister();
        grid.select(serial);
        driver.press("Details");
        driver.expectForm("TRANDETL");
    }

    test::GridDriver grid{driver};
    std::vector<std::string> previewed;
};

// The register is opened twice so that the second opening can show what the first one remembered.
TEST_F(TransmittalScreensTest, TheRegisterOpensInTheOrderLastChosenAndFindsTransmittals) {
    openRegister(2);
    EXPECT_EQ(driver.caption(), "Transmittal Notes");
    EXPECT_THAT(grid.headings(), ElementsAre("Recipient", "Serial No.", "Issue Date", "Trans No.",
                                             "Issue Reason (from us)", "Pick", "Batch"));
    // The list opens by recipient and, within a recipient, by serial: 1 and 3 belong to ARCH, 2 to
    // QS.
    EXPECT_THAT(grid.column("Serial No."), ElementsAre("1", "3", "2"));
    EXPECT_EQ(grid.currentRow(), "ARCH|1|01/05/2025|000001|For Construction|[ ]|");
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_EQ(driver.text("NameRef"), "ARCH");
    EXPECT_EQ(driver.text("IssuRef"), "1");
    EXPECT_EQ(driver.text("DrgRese"), "FC");
    EXPECT_FALSE(driver.isEnabled("MCINO"));
    EXPECT_FALSE(driver.isVisible("EMail"));
    EXPECT_TRUE(driver.isEnabled("PrintPrv"));
    EXPECT_TRUE(driver.isEnabled("PrtShopPrv"));

    driver.type("FindText", "eng");
    // No transmittal goes to ENG. A search that fails keeps the current row and leaves the focus
    // in the search box for another try.
    driver.press("Find");
    EXPECT_EQ(driver.text("Message"), "Not Found");
    EXPECT_EQ(driver.focused(), "FindText");
    EXPECT_EQ(grid.cell("Serial No."), "1");
    // With "Last" ticked the search takes the recipient's last transmittal, so "arch" lands on 3
    // and not on 1. A hit empties the box and moves the focus to the list.
    driver.press("Last");
    driver.type("FindText", "arch");
    driver.press("Find");
    EXPECT_EQ(grid.cell("Serial No."), "3");
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_EQ(driver.text("FindText"), "");

    driver.press("By Serial No.");
    EXPECT_EQ(driver.focused(), "FindText");
    EXPECT_THAT(grid.column("Serial No."), ElementsAre("1", "2", "3"));
    driver.type("FindText", "2");
    driver.press("Find");
    EXPECT_EQ(driver.text("NameRef"), "QS");
    // Esc ends the first opening, and the loop in openRegister at once starts the second.
    driver.key("Esc");
    // The next opening lists by serial from the newest.
    driver.expectForm("TRANSMIT");
    EXPECT_EQ(grid.cell("Serial No."), "3");
    EXPECT_TRUE(driver.isChecked("Last"));
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(files.fileExists(session.installation.iniFile()));
}

TEST_F(TransmittalScreensTest, PickingDisablesTheTransmittalsButtonsAndARequestsTransmittalCannotBePicked) {
    // A transmittal is tied to a print-shop request by the request's number in LPONO. The request
    // row needs the same number, or its reference REQ-7 could not be looked up for the LpoRef box.
    stored(2).set(POPTR::LPONO, runningNumber(1));
    table::Row request = db->poplo().blankRow();
    request.set(POPLO::LPONO, runningNumber(1)).set(POPLO::LPOREF, "REQ-7");
    db->poplo().append(request);
    withPreview();
    openRegister();
    EXPECT_EQ(driver.text("LpoRef"), "");
    EXPECT_TRUE(driver.isEnabled("PrintPrv"));
    grid.select("1");
    // A click ticks the current row and moves to the next one in the list, which runs 1, 3, 2. The
    // second click therefore ticks 3 without a new selection.
    grid.click("Pick");
    EXPECT_EQ(grid.cell("Serial No."), "3");
    grid.click("Pick");
    EXPECT_EQ(driver.text("NoPicked"), "2");
    // While anything is ticked, the controls that act on a single transmittal are disabled.
    for (const char* control :
         {"Details", "Delete", "EditNotes", "DrgRese", "PrintPrv", "PrintBtn", "Browser"})
        EXPECT_FALSE(driver.isEnabled(control)) << control;
    EXPECT_THAT(grid.column("Pick"), ElementsAre("[x]", "[x]", "[picture]"));
    EXPECT_EQ(grid.picture("Pick"), forms::Icon::PrintShop);

    // A double click still opens the details.
    grid.select("QS");
    EXPECT_EQ(driver.text("LpoRef"), "REQ-7");
    grid.doubleClick("QS");
    driver.expectForm("TRANDETL");
    driver.press("Quit");
    driver.expectForm("TRANSMIT");

    // Each click also moves the current row on, so both rows are selected by hand before they are
    // unticked. Once the count is back to 0 the controls return.
    grid.select("3");
    grid.click("Pick");
    grid.select("1");
    grid.click("Pick");
    EXPECT_EQ(driver.text("NoPicked"), "0");
    EXPECT_THAT(grid.column("Pick"), ElementsAre("[ ]", "[ ]", "[picture]"));
    for (const char* control : {"Details", "Delete", "EditNotes", "DrgRese", "PrintPrv"})
        EXPECT_TRUE(driver.isEnabled(control)) << control;
}

TEST_F(TransmittalScreensTest, TheReasonBatchAndNumberAreCascadedToTheLines) {
    // With the marker file in the program's folder the MCINO box is enabled; without it the box is
    // disabled, as the first test shows. The file is written before the register opens.
    files.write(session.installation.whereAmI + developmentMarker, "");
    openRegister();
    grid.select("1");
    // Choosing the description puts its code into the box, and the question comes when the box is
    // left. Cancel puts FC back and stores nothing.
    driver.pick("DrgRese", "Tender");
    driver.key("Tab");
    const test::BoxText question = driver.answer("Cancel");
    EXPECT_EQ(question.title, "Cascade Reason for Issue");
    EXPECT_EQ(driver.text("DrgRese"), "FC");
    EXPECT_EQ(stored(1)[POPTR::DRGRESE], "FC");

    driver.type("DrgRese", "tn");
    driver.key("Tab");
    driver.answer("Yes");
    EXPECT_EQ(stored(1)[POPTR::DRGRESE], "TN");
    EXPECT_THAT(lines(1, POPIS::DRGRESE), ElementsAre("1:TN", "3:FI"));
    EXPECT_EQ(grid.cell("Issue Reason (from us)"), "Tender");

    // A batch is written to the transmittal and all its lines without a question, in capitals.
    grid.edit("Batch", "q");
    EXPECT_EQ(stored(1)[POPTR::BATCH], "Q");
    EXPECT_THAT(lines(1, POPIS::BATCH), ElementsAre("1:Q", "3:Q"));

    ASSERT_TRUE(driver.isEnabled("MCINO"));
    // The number is filled with zeros to six characters and then with blanks to the field's eight,
    // so "12" is stored as "000012  ". Here every line takes it, whatever it held before.
    driver.type("MCINO", "12");
    driver.key("Tab");
    EXPECT_EQ(driver.answer("Yes").title, "Change MCI No.");
    EXPECT_EQ(stored(1)[POPTR::MCINO], "000012  ");
    EXPECT_THAT(lines(1, POPIS::MCINO), ElementsAre("1:000012", "3:000012"));
    EXPECT_EQ(driver.text("MCINO"), "000012");
}

TEST_F(TransmittalScreensTest, DeletingAsksFirstAndTheNotesAreEditedAsTyped) {
    openRegister();
    grid.select("1");
    driver.press("Delete");
    // Answering No must leave the row in place, which is why the same transmittal can be deleted
    // right afterwards.
    EXPECT_EQ(driver.answer("No").text, "Delete This Transmittal\nSerial No.: 1\nTo: ARCH\n");
    EXPECT_TRUE(stored(1));
    driver.press("Delete");
    EXPECT_EQ(driver.answer("Yes").title, "Are You Sure");
    EXPECT_FALSE(stored(1));
    EXPECT_THAT(grid.column("Serial No."), ElementsAre("3", "2"));
    // The row after the deleted one becomes current: 3 follows 1 in the list by recipient.
    EXPECT_EQ(grid.cell("Serial No."), "3");

    // One deleted meanwhile at another workstation is reported, and leaves the list.
    grid.select("QS");
    // Only the transmittal's own row is removed here. The register still lists it and finds out
    // when it tries to delete.
    deleteElsewhere(POPTR::POPTR, runningNumber(2), db->poptr());
    driver.press("Delete");
    driver.answer("Yes");
    EXPECT_EQ(driver.answer().text, "This record has been deleted by another user.\n");
    EXPECT_THAT(grid.column("Serial No."), ElementsAre("3"));
    // The line is still there because the deletion stopped at the missing transmittal and did not
    // go on to its lines.
    EXPECT_THAT(lines(2, POPIS::DRGNO), ElementsAre("1:       1"));

    driver.press("EditNotes");
    driver.expectForm("EDITTNOT");
    EXPECT_EQ(driver.focused(), "Comment");
    driver.type("Comment", "Please note\r\nthe architect's changes");
    driver.type("Notes", "Return by Friday");
    // Esc drops both texts, so the stored comment is still empty.
    driver.key("Esc");
    driver.expectForm("TRANSMIT");
    EXPECT_EQ(stored(3)[POPTR::COMMENT], "");
    driver.press("EditNotes");
    driver.type("Comment", "Please note");
    // Return inside the comment starts a new line and does not press Save.
    driver.key("Return");
    driver.keys("the architect's changes");
    driver.type("Notes", "Return by Friday");
    driver.press("Save");
    driver.expectForm("TRANSMIT");
    // Notes are stored encoded: the line break becomes %/C%%/N% and the apostrophe %/L%. Reopening
    // the form must turn both back into what was typed.
    EXPECT_EQ(stored(3)[POPTR::COMMENT], "Please note%/C%%/N%the architect%/L%s changes");
    EXPECT_EQ(stored(3)[POPTR::NOTES], "Return by Friday");
    driver.press("EditNotes");
    EXPECT_EQ(driver.text("Comment"), "Please note\r\nthe architect's changes");
    // Emptied boxes have to overwrite the stored texts; an empty text is not taken as "no change".
    driver.type("Comment", "");
    driver.type("Notes", "");
    driver.press("Save");
    EXPECT_EQ(stored(3)[POPTR::COMMENT], "");
    EXPECT_EQ(stored(3)[POPTR::NOTES], "");
}

TEST_F(TransmittalScreensTest, TheDetailsWriteTheDateAndTheLinesThroughAndKeepAnOriginalsCount) {
    withPreview();
    openDetailsOf("3");
    EXPECT_EQ(driver.caption(), "Transmittal Note Details");
    EXPECT_EQ(driver.text("NameRef"), "ARCH");
    EXPECT_EQ(driver.text("MCINO"), "000003");
    EXPECT_THAT(grid.headings(),
                ElementsAre("Originator", "Document Number", "Rev.", "Issue Type", "Issue Reason (from us)"));
    // A count of -1 stands for the original and is shown as "Or" with its size, here Or@A1.
    EXPECT_EQ(grid.currentRow(), "ENG|E-100|B|Or@A1|For Construction");
    EXPECT_EQ(driver.text("FSCOPIES"), "-1");

    // Leaving the copies as they are keeps the original.
    driver.focus("FSCOPIES");
    driver.key("Tab");
    EXPECT_THAT(lines(3, POPIS::FSCOPIES), ElementsAre("2:-1"));
    // Reduced copies are joined on behind the original, so -1 at A1 with 2 at A3 reads "Or@A1 &
    // 2xA3". The size typed as "a3" is stored in capitals.
    driver.type("SDCOPIES", "2");
    driver.type("SHOTDOWN", "a3");
    driver.key("Tab");
    EXPECT_EQ(grid.cell("Issue Type"), "Or@A1 & 2xA3");
    EXPECT_THAT(lines(3, POPIS::SHOTDOWN), ElementsAre("2:A3"));

    // The date is kept on the transmittal and on each of its lines, and leaving the box has to
    // write both.
    driver.type("IssuDate", "30/06/2025");
    driver.key("Tab");
    EXPECT_EQ(stored(3)[POPTR::ISSUDATE], Date(2025, 6, 30));
    EXPECT_THAT(lines(3, POPIS::ISSUDATE), ElementsAre("2:30/06/2025"));

    // A double click on a line previews the note of the whole transmittal, so the serial is
    // recorded and not the document.
    grid.doubleClick("E-100");
    EXPECT_THAT(previewed, ElementsAre("3"));

    // A line deleted meanwhile at another workstation is reported when it is next written.
    deleteElsewhere(POPIS::POPIS1, runningNumber(3) + e100b + companyRef("ARCH"), db->popis());
    driver.type("SDCOPIES", "4");
    driver.key("Tab");
    const test::BoxText gone = driver.answer();
    EXPECT_EQ(gone.title, "Problem");
    EXPECT_EQ(gone.text, std::string(lineGone) + "\n");
    // That was the only line, so the note can no longer be printed. The preview is refused before
    // it opens, and the recorded serials stay as they were.
    EXPECT_EQ(grid.rows().size(), 0u);
    driver.press("PrintPrv");
    EXPECT_EQ(driver.answer().text, "Sorry - Korlith cannot print A transmittal with No Documents.\n");
    EXPECT_THAT(previewed, ElementsAre("3"));
    driver.press("Quit");
    driver.expectForm("TRANSMIT");
    EXPECT_EQ(driver.text("IssuDate"), "30/06/2025");
}

TEST_F(TransmittalScreensTest, ALineIsDeletedAndADocumentAddedAtItsLatestRevision) {
    openDetailsOf("1");
    EXPECT_THAT(grid.column("Document Number"), ElementsAre("E-100", "E-200"));
    driver.press("Delete");
    EXPECT_EQ(driver.answer("Cancel").title, "Delete Document From Transmittal");
    driver.press("Delete");
    driver.answer("Yes");
    EXPECT_THAT(grid.column("Document Number"), ElementsAre("E-200"));
    // The deletion has to reach the stored lines as well as the list on screen, and the next line
    // becomes current.
    EXPECT_THAT(lines(1, POPIS::DRGNO), ElementsAre("3:       3"));
    EXPECT_EQ(driver.text("ClientDrg"), "E-200");

    // The form for adding starts with the originator and document number held in the session's
    // task, so "More" can be pressed at once. E-200 is still on the transmittal and is turned
    // down.
    session.task.madeBy = "ENG     ";
    session.task.clientDrg = "E-200";
    driver.press("Add");
    driver.expectForm("ADD2TRAN");
    EXPECT_EQ(driver.caption(), "Add Issue");
    EXPECT_EQ(driver.focused(), "MadeBy");
    EXPECT_FALSE(driver.isVisible("Save"));
    driver.press("More");
    EXPECT_EQ(driver.text("Message"), "Document Already On Transmittal");
    // E-300 is a known document without a received revision, so there is nothing to send. That is
    // shown as a message in the form, while an empty number brings up a box.
    driver.type("ClientDrg", "e-300");
    driver.press("More");
    EXPECT_EQ(driver.text("Message"), "Document Not Received Yet! (No Revisions Found)");
    driver.type("ClientDrg", "");
    driver.press("More");
    EXPECT_EQ(driver.answer().text, "Sorry, you must complete the Document Number BEFORE showing details\n");

    // The company register may change the company in hand; the line stays the recipient's.
    driver.press("Companies");
    driver.expectForm("COMPANY");
    // This changes the recipient in the task while another screen is open. The saved line is
    // looked up under ARCH further down, which fails if the form takes its recipient from the task
    // on saving.
    session.task.nameRef = "QS      ";
    driver.press("Quit");
    driver.expectForm("ADD2TRAN");
    EXPECT_EQ(driver.focused(), "MadeBy");
    // The document picker offers the originator's documents, and the number picked is the box's.
    driver.type("MadeBy", "eng");
    driver.key("Tab");
    driver.press("Documents");
    driver.expectForm("DOCUMENT");
    grid.select("PLAN E-100");
    driver.press("SelectDocument");
    driver.expectForm("ADD2TRAN");
    EXPECT_EQ(driver.text("ClientDrg"), "E-100");
    EXPECT_EQ(driver.focused(), "MadeBy");
    // A document that can be added takes the form to its second stage: the number is locked,
    // "More" gives way to "Save", and the reason and copies are filled in to be changed.
    driver.press("More");
    EXPECT_EQ(driver.text("Message"), "Existing Document");
    EXPECT_TRUE(driver.isVisible("Save"));
    EXPECT_FALSE(driver.isVisible("More"));
    EXPECT_FALSE(driver.isEnabled("ClientDrg"));
    EXPECT_EQ(driver.focused(), "DrgRese");
    EXPECT_EQ(driver.text("DrgTitle"), "PLAN E-100");
    // The line deleted above was for the receipt e100a. The new one is offered at revision B,
    // whose receipt is e100b.
    EXPECT_EQ(driver.text("RevNo"), "B");
    EXPECT_EQ(driver.text("DrgRese"), "FI");
    EXPECT_EQ(driver.text("FSCOPIES"), "2");
    EXPECT_EQ(driver.text("FULLSIZE"), "A1");
    EXPECT_EQ(driver.text("SDCOPIES"), "1");
    EXPECT_EQ(driver.text("SHOTDOWN"), "A3");
    // Without a reason nothing is saved. The form stays open with the focus on the empty box, so
    // the user can complete it and press "Save" again.
    driver.type("DrgRese", "");
    driver.press("Save");
    EXPECT_EQ(driver.answer().text, "The Reason for Issue has not been completed\n");
    EXPECT_EQ(driver.focused(), "DrgRese");
    driver.type("DrgRese", "tn");
    driver.press("Save");
    driver.expectForm("TRANDETL");
    EXPECT_THAT(grid.column("Document Number"), ElementsAre("E-100", "E-200"));
    EXPECT_EQ(grid.currentRow(), "ENG|E-100|B|2xA1 & 1xA3|Tender");
    const table::Cursor added = findLine(*db, "1", e100b, "ARCH");
    ASSERT_TRUE(added);
    // The number and the issue date are not asked for in the form; the line takes them from its
    // transmittal.
    EXPECT_EQ(added[POPIS::MCINO], recipientNumber(1));
    EXPECT_EQ(added[POPIS::ISSUDATE], Date(2025, 5, 1));

    // Esc in the second stage closes without saving.
    driver.press("Add");
    driver.type("ClientDrg", "e-200");
    driver.press("More");
    EXPECT_EQ(driver.text("Message"), "Document Already On Transmittal");
    driver.key("Esc");
    driver.expectForm("TRANDETL");
}

TEST_F(TransmittalScreensTest, DeletingWithNoLineCurrentAsksNothing) {
    openDetailsOf("2");
    driver.press("Delete");
    driver.answer("Yes");
    EXPECT_TRUE(grid.column("Document Number").empty());
    // The list is empty now. Had the button asked its question again, the message box would be the
    // front form and not the details.
    driver.press("Delete");
    EXPECT_EQ(driver.front(), "TRANDETL") << "nothing is left to delete";
    EXPECT_EQ(stored(2)[POPTR::NAMEREF], "QS      ") << "the transmittal itself stays";
    driver.press("Quit");
    driver.expectForm("TRANSMIT");
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
}

TEST_F(TransmittalScreensTest, ARecipientOfOriginalsIsOfferedAndGivenTheOriginal) {
    // The transmittal is given only e200, so that E-100 is free to be added.
    transmittal(4, "ORIG", "FC", {{e200}});
    openDetailsOf("4");
    driver.press("Add");
    driver.type("MadeBy", "eng");
    driver.type("ClientDrg", "e-100");
    driver.press("More");
    EXPECT_EQ(driver.text("FSCOPIES"), "-1");
    EXPECT_EQ(driver.text("SDCOPIES"), "0");
    // Passing through the box without typing must keep the -1 and not turn the original into
    // ordinary copies.
    driver.focus("FSCOPIES");
    driver.key("Tab");
    driver.press("Save");
    driver.expectForm("TRANDETL");
    EXPECT_EQ(grid.currentRow(), "ENG|E-100|B|Or@A1|For Construction");
    EXPECT_EQ(findLine(*db, "4", e100b, "ORIG")[POPIS::FSCOPIES], -1);
}

TEST_F(TransmittalScreensTest, TheNoteIsMailedToARecipientWithAnAddressAndLinesOnly) {
    test::MailServer server;
    // The server is entered before the register opens, because the mail button is hidden when no
    // server is set, as the first test shows.
    session.installation.smtpServer = server.hostAndPort();
    session.installation.smtpName = "control@example.com";
    transmittal(4, "ARCH", "FC", {});
    openRegister();
    ASSERT_TRUE(driver.isVisible("EMail"));
    grid.select("QS");
    driver.press("EMail");
    const test::BoxText noAddress = driver.answer();
    EXPECT_EQ(noAddress.title, "Problem");
    EXPECT_EQ(noAddress.text, "Sorry - No E-Mail Address defined for QS\nSet one up, then retry\n");
    // The address is checked before the page is written, so a refusal leaves no file behind. The
    // same holds below for a transmittal without lines.
    EXPECT_FALSE(files.fileExists(session.installation.tempDir + "2.HTM"));

    // Transmittal 4 goes to ARCH, which has an address, so only the missing lines can stop it.
    grid.select("4");
    driver.press("EMail");
    EXPECT_EQ(driver.answer().title, "Unable to Print");
    EXPECT_FALSE(files.fileExists(session.installation.tempDir + "4.HTM"));

    // One note is mailed from the register and the next from the details, to show that both
    // buttons send the transmittal in hand.
    grid.select("3");
    driver.press("EMail");
    driver.expectForm("TRANSMIT");
    EXPECT_EQ(driver.text("Message"), "");
    grid.select("1");
    driver.press("Details");
    driver.expectForm("TRANDETL");
    driver.press("EMail");
    driver.expectForm("TRANDETL");
    std::vector<test::ReceivedMail> mails = server.messages();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].subject, "KORLITH TRANSMITTAL NOTE 000003  ");
    EXPECT_EQ(mails[0].attachmentName, "3.HTM");
    mails.erase(mails.begin());
    EXPECT_EQ(mails[0].recipients, "arch@example.com");
    EXPECT_EQ(mails[0].subject, "KORLITH TRANSMITTAL NOTE 000001  ");
    EXPECT_EQ(mails[0].attachmentName, "1.HTM");
    EXPECT_THAT(mails[0].attachment, testing::HasSubstr("E-200"));
}

TEST_F(TransmittalScreensTest, TheNoteOfTheCurrentTransmittalIsPreviewedWhenItHasLines) {
    // This test opens the real preview and not the recording one, so the layouts are copied first.
    copyLayouts();
    transmittal(4, "QS", "FC", {});
    openRegister();
    grid.select("4");
    driver.press("PrintPrv");
    const test::BoxText empty = driver.answer();
    EXPECT_EQ(empty.title, "Unable to Print");
    EXPECT_EQ(empty.text, "Sorry - Korlith cannot print A transmittal with No Documents.\n\n"
                          "Review 'Transmittal Details' to verify this.\n");
    EXPECT_EQ(driver.text("Message"), "");

    grid.select("3");
    driver.press("PrintPrv");
    driver.expectForm("Preview");
    // The serial reaches the preview through the session's task.
    EXPECT_EQ(session.task.issuRef, runningNumber(3));
    driver.key("Esc");
    driver.expectForm("TRANSMIT");
    EXPECT_EQ(driver.text("Message"), "");
    // Whatever the preview does with the current folder while it is open, the project's folder has
    // to be current again afterwards.
    EXPECT_EQ(files.currentFolder(), folder);
}

TEST_F(TransmittalScreensTest, PickedTransmittalsGoOnOnePrintShopRequestAndLoseTheirTicks) {
    copyLayouts();
    session.project.project = "P1";
    // The request is addressed to the print shop, so the project is given a company row under the
    // reference that stands for it.
    table::Row shop = db->popnm().blankRow();
    shop.set(POPNM::NAMEREF, printShop).set(POPNM::NAME, "Quick Prints");
    db->popnm().append(shop);
    openRegister();
    grid.select("1");
    grid.click("Pick");
    // The first click moved on from 1 to 3, so this one ticks 3.
    grid.click("Pick");
    EXPECT_EQ(driver.text("NoPicked"), "2");

    // Aborted, the request stores nothing and the picks stay.
    driver.press("PrtShopPrv");
    driver.expectForm("LPOREF");
    driver.key("Esc");
    // Leaving the reference form may or may not ask for confirmation; both ways have to end in the
    // register.
    if (driver.front() == "MessageBox")
        driver.answer("Yes");
    driver.expectForm("TRANSMIT");
    EXPECT_EQ(driver.text("NoPicked"), "2");
    EXPECT_FALSE(db->poplo().cursor().first());

    driver.press("PrtShopPrv");
    driver.expectForm("LPOREF");
    driver.type("Reference", "R/1");
    driver.press("Ok");
    driver.expectForm("Preview");
    driver.key("Esc");
    driver.expectForm("TRANSMIT");
    EXPECT_EQ(driver.text("NoPicked"), "0");
    EXPECT_THAT(grid.column("Pick"), ElementsAre("[picture]", "[picture]", "[ ]"));
    // Both transmittals carry the number of the one request. From then on the list shows a picture
    // in place of their tick boxes.
    EXPECT_EQ(stored(1)[POPTR::LPONO], stored(3)[POPTR::LPONO]);
    EXPECT_TRUE(driver.isEnabled("Details"));

    // A request stored for the picks uses them up also when its page then cannot be written.
    grid.select("QS");
    grid.click("Pick");
    EXPECT_EQ(driver.text("NoPicked"), "1");
    // The fault hits only COPYSHOP.HTM, so the request itself can still be stored before the page
    // fails.
    home.faults.failAfter(1, test::FaultyCalls::Fault::FromThenOn, "COPYSHOP.HTM");
    driver.press("PrtShopBrowser");
    driver.expectForm("LPOREF");
    driver.type("Reference", "R/2");
    driver.press("Ok");
    EXPECT_THAT(driver.answer().text, HasSubstr("could not be written"));
    home.faults.heal();
    driver.expectForm("TRANSMIT");
    EXPECT_EQ(driver.text("NoPicked"), "0");
    // The transmittal already belongs to the stored request. A tick that stayed would let the same
    // transmittal go onto a second one.
    EXPECT_FALSE(isBlank(stored(2)[POPTR::LPONO]));
    EXPECT_TRUE(driver.isEnabled("Details"));
}

TEST_F(TransmittalScreensTest, AnEmptyRegistersPrintShopButtonsAskNothingAndStoreNothing) {
    // The loop goes back to the first row after each removal, so it ends when the table is empty
    // and does not depend on where a removal leaves the cursor.
    for (table::Cursor transmittal = db->poptr().cursor(); transmittal.first();)
        transmittal.remove();
    openRegister();
    for (const char* button : {"PrtShopPrv", "PrtShopBtn", "PrtShopBrowser"}) {
        // Each button must return without opening the reference form, which would otherwise be in
        // front.
        driver.press(button);
        EXPECT_EQ(driver.front(), "TRANSMIT") << button;
    }
    EXPECT_FALSE(db->poplo().cursor().first());
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::transmittals
