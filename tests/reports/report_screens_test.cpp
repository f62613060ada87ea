/*
 * Drives the reports menu, the documents issued screen and the current documents screen through
 * key presses, typed text and buttons, then checks the boxes, the session and the files that
 * result. Expected rows, counts and numbers come from the history that the base fixture builds, so
 * a change there shows up here. ReportScreens reaches its screen by way of the menu, and
 * CurrentDocumentsScreen builds on it with its own screen and a recorder for what is handed to the
 * browser. One test skips the screens and calls the extraction and the PDF job directly.
 */
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "report_history.h"
#include "reports/documents_issued.h"
#include "reports/report_layouts.h"
#include "support/pdf_reader.h"
#include "support/recording_opener.h"
#include "support/spreadsheet.h"

namespace korlith {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ReportScreens : public test::ReportHistory {
protected:
    void openDocumentsIssued() {
        openReportsMenu();
        driver.press("PRNDOCSISSUED");
        driver.expectForm("PRNDOCSISSUED");
    }
    /// Previews the report and answers the layout that the preview ran.
    std::string preview() { return driver.previewedLayout("PrintPrv"); }
};

TEST_F(ReportScreens, TheMenuOpensTheScreensThatAreBuiltAndDisablesTheOthers) {
    int issueSheets = 0;
    // The screen is registered before the menu opens, because its button is disabled without it.
    // The handler only counts, so the menu is in front again straight after the press.
    screens.add(Screen::DOCUMATRIX, [&](Session&) { ++issueSheets; });
    openReportsMenu();
    EXPECT_EQ(driver.caption(), "Reports");
    for (const char* built :
         {"PRNCDOCS", "PRNCDIST", "PRNDOCSISSUED", "PRNNOISS", "PRNSAVEDLIST", "PRNEXCPT", "PRNTRANS"})
        EXPECT_TRUE(driver.isEnabled(built)) << built;
    driver.press("DOCUMATRIX");
    EXPECT_EQ(issueSheets, 1);
    driver.expectForm("REPT01");
    driver.press("PRNDOCSISSUED");
    driver.expectForm("PRNDOCSISSUED");
    driver.press("Quit");
    driver.expectForm("REPT01");
    // Esc closes the menu itself, and with it the whole run.
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(ReportScreens, WithoutTheIssueSheetItsButtonIsDisabled) {
    openReportsMenu();
    EXPECT_FALSE(driver.isEnabled("DOCUMATRIX"));
}

TEST_F(ReportScreens, TheDocumentsIssuedReportNeedsARecipient) {
    openDocumentsIssued();
    EXPECT_EQ(driver.focused(), "NameRef");
    driver.type("MadeBy", "ARCH");
    driver.press("PrintPrv");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Recipient Not Specified");
    EXPECT_EQ(box.text, "You must specify a recipient for this report\n");
    // The refusal puts the focus back on the missing box and keeps what was typed elsewhere.
    EXPECT_EQ(driver.focused(), "NameRef");
    EXPECT_EQ(driver.text("MadeBy"), "ARCH");
    EXPECT_EQ(driver.text("Message"), "");
}

TEST_F(ReportScreens, TheFromBoxesFillTheToBoxesAndTheStatusOptionsFollowTheReasonFromUs) {
    openDocumentsIssued();
    driver.type("MadeBy", "arch");
    driver.key("Tab");
    EXPECT_EQ(driver.text("ToMadeby"), "ARCH");
    // The box shows the bare code, while the session holds it padded with blanks to eight
    // characters.
    EXPECT_EQ(session.task.madeBy, "ARCH    ");
    driver.type("ClientDrg", "A-101");
    driver.key("Tab");
    EXPECT_EQ(driver.text("ToClientDrg"), "A-101");
    driver.type("ToMadeby", "STRUCT");
    driver.key("Tab");
    // Leaving the To box must not touch the session's originator, which follows the From box
    // alone.
    EXPECT_EQ(session.task.madeBy, "ARCH    ");

    // Both stay disabled until a reason from us is given, and the status box also needs the option
    // for returned documents.
    EXPECT_FALSE(driver.isEnabled("IssuOptn"));
    EXPECT_FALSE(driver.isEnabled("DRGRETE"));
    driver.type("DRGRESEOUT", "FI");
    driver.key("Tab");
    EXPECT_TRUE(driver.isEnabled("IssuOptn"));
    EXPECT_FALSE(driver.isEnabled("DRGRETE"));
    driver.press("Documents which have been returned with a status");
    EXPECT_TRUE(driver.isEnabled("DRGRETE"));
    EXPECT_EQ(session.task.option, 1);
    // Clearing the status gives up the status test until the reason from us is left again.
    driver.type("DRGRETE", "A");
    EXPECT_TRUE(driver.isEnabled("IssuOptn"));
    driver.type("DRGRETE", "");
    EXPECT_FALSE(driver.isEnabled("IssuOptn"));
    EXPECT_FALSE(driver.isEnabled("DRGRETE"));
    EXPECT_TRUE(driver.isChecked("Regardless of whether a status has been returned"));
    // FI is still in the box, so passing through it without typing is enough to enable the options
    // again.
    driver.focus("DRGRESEOUT");
    driver.key("Tab");
    EXPECT_TRUE(driver.isEnabled("IssuOptn"));
    driver.press("Documents which have been returned with a status");
    // Switching from returned to not returned disables the status box while the options themselves
    // stay enabled.
    driver.press("Documents which have not been returned");
    EXPECT_FALSE(driver.isEnabled("DRGRETE"));
    driver.type("DRGRESEOUT", "");
    driver.key("Tab");
    EXPECT_FALSE(driver.isEnabled("IssuOptn"));
    EXPECT_TRUE(driver.isChecked("Regardless of whether a status has been returned"));
}

TEST_F(ReportScreens, TheMagnifierPicksADocumentOfItsRowsOriginatorAndLeavesTheGlobalOriginator) {
    openDocumentsIssued();
    driver.type("MadeBy", "ARCH");
    driver.key("Tab");
    driver.type("ToMadeby", "STRUCT");
    // F7 works on the row that has the focus, so the list opens for STRUCT from the To row
    // although the session's originator is ARCH.
    driver.focus("ToClientDrg");
    driver.key("F7");
    driver.expectForm("DOCUMENT");
    EXPECT_EQ(driver.text("MadeBy"), "STRUCT");
    driver.press("SelectDocument");
    driver.expectForm("PRNDOCSISSUED");
    EXPECT_EQ(driver.text("ToClientDrg"), "S-200");
    EXPECT_EQ(session.task.madeBy, "ARCH    ");
    // The button serves the From row. Its pick fills the To box as well, so A-100 replaces the
    // S-200 chosen before.
    driver.press("Documents");
    driver.expectForm("DOCUMENT");
    driver.press("SelectDocument");
    EXPECT_EQ(driver.text("ClientDrg"), "A-100");
    EXPECT_EQ(driver.text("ToClientDrg"), "A-100");
}

TEST_F(ReportScreens, AReportPreviewsItsLayoutOrSaysThatNothingWasExtracted) {
    openDocumentsIssued();
    driver.type("NameRef", "QS");
    // Moving away from the project folder first gives the later check its meaning: the run has to
    // bring the current folder back.
    files.setCurrentFolder("C:\\");
    EXPECT_EQ(preview(), "PRNDOCSISSUED");
    driver.expectForm("PRNDOCSISSUED");
    EXPECT_EQ(driver.text("Message"), "");
    EXPECT_EQ(session.task.nameRef, "QS      ");
    EXPECT_EQ(files.currentFolder(), folder);

    // ARCH is a known company, but no transmittal is addressed to it, so the recipient is accepted
    // and the extraction finds nothing.
    driver.type("NameRef", "ARCH");
    driver.press("PrintPrv");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Unable to print report");
    EXPECT_EQ(box.text, "No Records Extracted\n");
    driver.expectForm("PRNDOCSISSUED");
}

TEST_F(ReportScreens, EscStopsARunWithoutOutputAndTheNextRunGoesToItsEnd) {
    openDocumentsIssued();
    driver.type("NameRef", "QS");
    // The key is queued before the button is pressed, so that it is already waiting when the run
    // starts. The stopped run shows neither preview nor message.
    driver.keyAhead("Esc");
    driver.press("PrintPrv");
    driver.expectForm("PRNDOCSISSUED");
    EXPECT_EQ(driver.text("Message"), "");
    EXPECT_EQ(preview(), "PRNDOCSISSUED");
}

TEST_F(ReportScreens, TheDocumentsIssuedPageStatesTheProjectTheRecipientTheFiltersAndTheDate) {
    reports::DocumentsIssuedRun run{.nameRef = "QS      "};
    run.filters.madeBy = run.filters.toMadeBy = "ARCH";
    run.filters.drgReseOut = "FC";
    // Only transmittals 4 and 7 pass: both sent A-100 A to QS as FC. The P1 revisions went as PR,
    // A-101 A as FI, and the S-200 lines belong to STRUCT. Revision B does not displace A as the
    // latest one sent, because it never went out.
    ASSERT_EQ(reports::extractDocumentsIssued(session, run, silently), 2u);
    // The job prints from the work table that the extraction has just filled, so it can be opened
    // only after that call.
    const table::Table lines = openWorkTable(session, "TMPIS");
    const std::string all =
        test::pdfPages(pdf(reports::documentsIssuedJob(session, run, lines), "ISSUED")).at(0);
    const std::vector<std::string> page = splitLines(all);
    // In code page 1252, \x96 is an en dash and \xB7 a middle dot.
    EXPECT_THAT(page.at(0), HasSubstr("P1 \x96 Harbour Offices"));
    EXPECT_THAT(page.at(1), HasSubstr("Documents Issued to QS Quantity Surveyors Ltd"));
    EXPECT_THAT(page.at(2),
                HasSubstr("Documents of ARCH \xB7 Reason (from us) FC \xB7 Latest revisions sent only"));
    // After the title come the revision, the date received, the date issued, the recipient's
    // transmittal number and the reason. The second line is matched from the revision onwards
    // only, so the check does not depend on whether the document is printed again.
    EXPECT_THAT(all, HasSubstr("A-100 GROUND FLOOR PLAN A 02/02/2026 03/02/2026 000003 FC For Construction"));
    EXPECT_THAT(all, HasSubstr("A 02/02/2026 20/02/2026 000005 FC For Construction"));
    EXPECT_THAT(all, HasSubstr("2 issue lines"));
    EXPECT_THAT(all, HasSubstr("Printed 16/03/2026"));
}

} // namespace
} // namespace korlith

namespace korlith {
namespace {

class CurrentDocumentsScreen : public ReportScreens {
protected:
    void open() {
        openReportsMenu();
        driver.press("PRNCDOCS");
        driver.expectForm("PRNCDOCS");
    }

    // As a member it is in place before a test calls open(), so whatever the screen opens is
    // recorded.
    const test::RecordingOpener opener{files};
};

TEST_F(CurrentDocumentsScreen, OpensWithItsDefaultsAndPreviewsTheLayoutOfItsPageChoice) {
    // Set before the screen opens, because the tick of InclComments is taken from it.
    session.memories.inclComments = true;
    open();
    EXPECT_EQ(driver.focused(), "MadeBy");
    EXPECT_TRUE(driver.isChecked("JustCurrent"));
    EXPECT_TRUE(driver.isChecked("PagePerOrig"));
    EXPECT_TRUE(driver.isChecked("InclComments"));
    EXPECT_TRUE(driver.isChecked("Starts"));
    EXPECT_EQ(preview(), "PRNCDOCSNP");
    // Both presses clear a tick. The first changes the layout from PRNCDOCSNP to PRNCDOCS, and the
    // second is carried back to the session's memory.
    driver.press("PagePerOrig");
    driver.press("InclComments");
    EXPECT_EQ(preview(), "PRNCDOCS");
    EXPECT_FALSE(session.memories.inclComments);
}

TEST_F(CurrentDocumentsScreen, ThePageOpensInTheBrowser) {
    open();
    driver.type("MadeBy", "STRUCT");
    driver.key("Tab");
    driver.press("PrintHTML");
    driver.expectForm("PRNCDOCS");
    const std::string page = std::string(tempDir) + "PRNCDOCS.HTM";
    EXPECT_THAT(opener.arguments(), ElementsAre(files.hostPath(page)));
    EXPECT_THAT(files.read(page), HasSubstr("Struct &lt;Eng&gt; &amp; Partners"));
    // STRUCT has three revisions, but S-200 1 is superseded by S-200 2, so the default of most
    // recent only leaves two.
    EXPECT_THAT(files.read(page), HasSubstr("         2 Items"));
    EXPECT_THAT(files.read(page),
                HasSubstr("Selection: <B>Documents of STRUCT  \xB7  Most recent revisions only</B>"));
}

TEST_F(CurrentDocumentsScreen, APageThatCannotBeWrittenIsReportedAndTheEarlierOneIsNotShown) {
    const std::string page = std::string(tempDir) + "PRNCDOCS.HTM";
    files.write(page, "an earlier report");
    open();
    // From the first call on, everything that concerns this file name fails. The fault is set
    // after the earlier page is written and healed before that page is read back.
    home.faults.failAfter(0, test::FaultyCalls::Fault::FromThenOn, "PRNCDOCS.HTM");
    driver.press("PrintHTML");
    const test::BoxText box = driver.answer();
    home.faults.heal();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_THAT(box.text, HasSubstr("Unable to write the page:\nC:\\TEMP\\Korlith\\PRNCDOCS.HTM\n"));
    EXPECT_EQ(files.read(page), "an earlier report");
    EXPECT_FALSE(opener.ran());
}

TEST_F(CurrentDocumentsScreen, TheSpreadsheetHoldsTheRowsAndTheTitlesCutTo80) {
    table::Cursor document = db().popin().find(POPIN::POPIN1, DocumentKey("STRUCT", "S-201").key());
    // The title is 93 characters long, so the export has to drop the last 13.
    document.set(POPIN::DRGTITLE, std::string(80, 'T') + "BEYOND EIGHTY");
    files.makeFolder("C:\\EXPORTS\\");
    files.setCurrentFolder(folder); // as the main menu leaves it
    open();
    driver.type("MadeBy", "STRUCT");
    driver.key("Tab");
    driver.press("SaveCSV");
    EXPECT_EQ(chooserLabels(), "File Name / Select");
    EXPECT_EQ(chooserStart(), std::string(folder) + "|") << "the project has no IssueLists folder yet";
    // An empty choice stands for leaving the chooser without a file.
    driver.choose("");
    test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "No Export");
    EXPECT_EQ(box.text, "No Export Selected\n");
    EXPECT_FALSE(files.fileExists("C:\\EXPORTS\\CURRENT.XLS"));

    driver.press("SaveCSV");
    // The name is given without an extension, and the export adds .XLS.
    driver.choose("C:\\EXPORTS\\CURRENT");
    box = driver.answer();
    EXPECT_EQ(box.title, "Done");
    EXPECT_EQ(box.text, "File Exported\n");
    const test::Spreadsheet sheet = test::readSpreadsheet(files, "C:\\EXPORTS\\CURRENT.XLS");
    EXPECT_EQ(sheet.version, 2);
    // Texts are quoted and dates are not. Neither revision has a return status, so each row ends
    // in an empty cell after the last bar.
    EXPECT_THAT(sheet.rows,
                ElementsAre("'MADEBY'|'CLIENTDRG'|'REVNO'|'DRGTITLE'|'DATERECD'|'DRGRESE'|'DRGRETE'",
                            "'STRUCT'|'S-200'|'2'|'FOUNDATION LAYOUT'|2026-02-16|'FC'|",
                            "'STRUCT'|'S-201'|'1'|'" + std::string(80, 'T') + "'|2026-02-16|'FI'|"));
    // The folder of the last export is kept as the comment of code 1XL, and only the folder: the
    // name box of the next chooser is empty.
    EXPECT_EQ(getCommentByRef(db(), "1XL"), "C:\\EXPORTS\\");
    EXPECT_EQ(getDescByRef(db(), "1XL"), padRight("Excel Export", 30));

    // The next export starts where this one went, and in the project folder once that folder is gone.
    driver.press("SaveCSV");
    EXPECT_EQ(chooserStart(), "C:\\EXPORTS\\|");
    driver.choose("");
    driver.answer();
    // The file goes first, so that the folder is empty when it is erased.
    files.erase("C:\\EXPORTS\\CURRENT.XLS");
    files.eraseFolder("C:\\EXPORTS\\");
    driver.press("SaveCSV");
    EXPECT_EQ(chooserStart(), std::string(folder) + "|");
    driver.choose("");
    driver.answer();
}

TEST_F(CurrentDocumentsScreen, AFileThatCannotBeWrittenIsReportedAndNotCalledExported) {
    open();
    driver.press("SaveCSV");
    driver.choose("C:\\NO SUCH FOLDER\\CURRENT.XLS");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_THAT(box.text,
                HasSubstr("Unable to write the spreadsheet file:\nC:\\NO SUCH FOLDER\\CURRENT.XLS\n"));
    driver.expectForm("PRNCDOCS");
    // A failed export leaves no folder behind for the next chooser to start in.
    EXPECT_EQ(getCommentByRef(db(), "1XL"), "");
}

} // namespace
} // namespace korlith
