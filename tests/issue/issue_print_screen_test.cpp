/*
 * Drives the issue print options as a user would and checks what a run stores, prints and mails.
 * The fixture leaves a reviewed distribution in the work tables; open() starts the screen under
 * the driver, and a test then answers the boxes and forms in the order the program raises them.
 * Results are read from the stored tables, the PDF files, the print spooler and the mail server.
 * The tests cover complete runs, failed mails, refused and repeated runs, print shop requests, and
 * the whole way from the main menu.
 */
#include "core/forms/main_menu_form.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "issue/screens.h"
#include "issue_project.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "support/faulty_calls.h"
#include "support/mail_server.h"
#include "support/pdf_reader.h"
#include "support/print_spooler.h"
#include "support/recording_opener.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// B of A-1 and the new A-2 distributed to ENG and QS, who had A of A-1, and CLIENT added without lines, as
/// the recipient review leaves them in TMPIS and TMPIS2 for the print options.
class IssuePrintScreen : public test::IssueProject {
protected:
    // Receipts are numbered in the order of the calls: A of A-1 is 1, B is 2, and 1 of A-2 is 3.
    // The expected strings below rest on that order. ENG and QS have a mail address, CLIENT has
    // none.
    IssuePrintScreen() {
        copyLayouts();
        files.makeFolder("C:\\OUT\\");
        addCompany("CLIENT", 1, 0);
        addCompany("ENG", 2, 0, false, "eng@example.com");
        addCompany("QS", 0, 3, false, "qs@example.com");
        addDocument(a1, "A1");
        addDocument(a2, "A3");
        addLine(receive(a1, "A", Date(2026, 1, 10)), "ENG", "FC");
        addLine(runningNumber(1), "QS", "FC");
        // Transmittal 1 to ENG is on file already. New numbers therefore start at 2, and ENG's own
        // count goes on to 000002 while the others begin at 000001.
        table::Row earlier = db().poptr().blankRow();
        earlier.set(POPTR::ISSUREF, runningNumber(1)).set(POPTR::NAMEREF, "ENG");
        earlier.set(POPTR::MCINO, recipientNumber(1));
        db().poptr().append(earlier);
        b = receive(a1, "B", Date(2026, 3, 1));
        first = receive(a2, "1", Date(2026, 3, 2));
        pick({b, first});
        // The matrix is off, so no question arises and the empty callback is not called.
        buildDistribution(db(), tables, {today, "FC", false, false}, {});
        checkIssu(db(), tables.transmittals, "CLIENT", "FC");
        // The build dates its own rows; CLIENT's was added after it and is dated here.
        tables.transmittals.find(TMPIS, "CLIENT  ").set(POPTR::ISSUDATE, today);
        addScreens(screens);
    }

    /// Opens the print options as the review does, and writes down what the run left for the review.
    void open() {
        // The second statement runs when the screen has closed, so printedAfter stays empty while
        // the print options are open.
        driver.start([this] {
            session.open(Screen::ISSUEPRN);
            printedAfter = session.task.printed;
        });
        driver.expectForm("ISSUEPRN");
    }

    // Call it before open(): the mail choice is hidden when no server is set as the screen opens.
    void setUpMail(const test::MailServer& server) {
        session.installation.smtpServer = server.hostAndPort();
        session.installation.smtpName = "control@example.com";
    }

    /// With no printer installed, the printer choice says so, and each note asks for a PDF file instead.
    void noPrinterInstalled() {
        EXPECT_EQ(driver.answer().text, "No printer is installed on this computer.\n");
    }
    // The program is given a C: path, while the caller gets the host's path for the same file,
    // under which the PDF can be read.
    std::string printTo(std::string_view name) {
        EXPECT_EQ(driver.front(), "Chooser");
        const std::string pdf = "C:\\OUT\\" + std::string(name) + ".PDF";
        driver.choose(pdf);
        return files.hostPath(pdf);
    }

    std::vector<std::string> storedTransmittals() const {
        // Read from the table files through the peer and not through db(), so the tests see what
        // was really stored.
        return readByPeer("POPTR", "ISSUREF,NAMEREF,MCINO,DRGRESE,ISSUDATE,LPONO");
    }
    std::vector<std::string> storedLines() const {
        return readByPeer("POPIS",
                          "ISSUREF,NAMEREF,MCINO,CLIENTDRG,REVNO,FSCOPIES,FULLSIZE,SDCOPIES,SHOTDOWN");
    }

    const DocumentKey a1{"ARCH", "A-1"}, a2{"ARCH", "A-2"};
    // Receipt numbers of the two picked revisions, B of A-1 and 1 of A-2.
    std::string b, first;
    std::optional<bool> printedAfter;
};

TEST_F(IssuePrintScreen, DoItStoresTheTransmittalsPrintsAndMailsTheNotesAndAsksForTheIssueSheets) {
    test::MailServer server;
    setUpMail(server);
    // The flag has two effects here: the options start on not printing, and the issue sheets are
    // offered at the end.
    setFlagByRef(db(), "0NP", true);
    open();
    EXPECT_EQ(driver.caption(), "Issue Print Options");
    // Where notes are not normally printed, the options start on not printing.
    EXPECT_TRUE(driver.isChecked("Distribute Documents - But Do Not Print Transmittals"));
    EXPECT_TRUE(driver.isVisible("SMTPMail"));
    EXPECT_TRUE(driver.isChecked("SMTPMail"));
    EXPECT_EQ(driver.text("Message"), "Select Distribution & Print Option");
    EXPECT_EQ(driver.focused(), "PrintBtn");

    driver.press("Distribute Documents and Print Transmittals Now");
    driver.press("PrintBtn");
    noPrinterInstalled();
    // CLIENT, who has no lines and no address, still gets its note; then ENG's and QS's notes go out.
    const std::string client = printTo("CLIENT");
    const std::string eng = printTo("ENG");
    const std::string qs = printTo("QS");
    const test::BoxText sheets = driver.answer("Yes");
    EXPECT_EQ(sheets.title, "Print Document Issue Sheets");
    EXPECT_EQ(sheets.text, "Do you want to print Document Issue Sheets\n");
    EXPECT_TRUE(driver.finished());

    EXPECT_EQ(printedAfter, true);
    // Left in the task for whoever opened the screen: the next action with its originator and
    // date, and the numbers of the new transmittals.
    EXPECT_EQ(session.task.autoAction, "DOCUMATRIX");
    EXPECT_EQ(session.task.autoMadeBy, "ARCH    ");
    EXPECT_EQ(session.task.autoIssuDate, today);
    EXPECT_EQ(session.task.copyShopTransList, "2, 3, 4");
    // Numbers are given in order of recipient name, CLIENT 2, ENG 3 and QS 4, but CLIENT's row
    // comes last, as it was the last added to the work table.
    EXPECT_THAT(storedTransmittals(),
                ElementsAre("       1|ENG|000001||None|", "       3|ENG|000002|FC|2026-03-16|",
                            "       4|QS|000001|FC|2026-03-16|", "       2|CLIENT|000001|FC|2026-03-16|"));
    // The first two lines are the history, which has no recipient number. QS takes 0 full-size and
    // 3 reduced copies; for A-1, an A1 document, that is stored as 3 copies with A3 as the full
    // size, and 0 reduced.
    EXPECT_THAT(storedLines(),
                ElementsAre("       1|ENG||A-1|A|1||0|", "       1|QS||A-1|A|1||0|",
                            "       3|ENG|000002|A-1|B|2|A1|0|", "       3|ENG|000002|A-2|1|2|A3|0|",
                            "       4|QS|000001|A-1|B|3|A3|0|", "       4|QS|000001|A-2|1|3|A3|0|"));
    // Receipt 1 stays False because the constructor only adds lines for it; the run marks just the
    // revisions it issues.
    EXPECT_THAT(readByPeer("POPIV", "DRGNO,ISSUED"),
                ElementsAre("       1|False", "       2|True", "       3|True"));

    const std::vector<std::string> clientNote = test::pdfPages(client);
    ASSERT_EQ(clientNote.size(), 1u);
    // The blank after \x96 is needed: a hex escape takes in every hex digit that follows, so a C
    // or an E directly behind it would become part of it.
    EXPECT_THAT(clientNote[0], HasSubstr("CLIENT \x96 CLIENT LTD"));
    EXPECT_THAT(clientNote[0], HasSubstr("No documents are sent with this transmittal."));
    const std::vector<std::string> engNote = test::pdfPages(eng);
    ASSERT_EQ(engNote.size(), 1u);
    EXPECT_THAT(engNote[0], HasSubstr("ENG \x96 ENG LTD"));
    EXPECT_THAT(engNote[0], HasSubstr("000002"));
    EXPECT_THAT(engNote[0], HasSubstr("A-2"));
    EXPECT_THAT(engNote[0], testing::Not(HasSubstr("No documents are sent")));
    EXPECT_THAT(test::pdfPages(qs).at(0), HasSubstr("QS \x96 QS LTD"));

    const std::vector<test::ReceivedMail> mails = server.messages();
    // CLIENT has no address and gets no mail. The subject carries the recipient's own number,
    // 000002 for ENG, and the attachment's name the project-wide one, 3.
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].recipients, "eng@example.com");
    EXPECT_EQ(mails[0].subject, "KORLITH TRANSMITTAL NOTE 000002");
    EXPECT_EQ(mails[0].attachmentName, "3.HTM");
    EXPECT_THAT(mails[0].attachment, HasSubstr("A-2"));
    EXPECT_EQ(mails[1].recipients, "qs@example.com");
    EXPECT_EQ(mails[1].attachmentName, "4.HTM");
}

TEST_F(IssuePrintScreen, AFailedMailIsShownAndTheRunGoesOnToTheNextRecipient) {
    test::MailServer server;
    setUpMail(server);
    // Two addresses in the field are refused as not being a single address, so ENG's mail fails
    // and QS's is still to come.
    findCompany(db(), "ENG").set(POPNM::EMAIL, "eng@example.com; boss@example.com");
    open();
    EXPECT_TRUE(driver.isChecked("Distribute Documents and Print Transmittals Now"));
    driver.press("Distribute Documents - But Do Not Print Transmittals");
    driver.press("PrintBtn");
    const test::BoxText failure = driver.answer();
    EXPECT_EQ(failure.title, "Problem");
    EXPECT_THAT(failure.text, HasSubstr("Transmittal No. 000002 could not be sent to eng@example.com; "
                                        "boss@example.com:"));
    EXPECT_THAT(failure.text, HasSubstr("is not a single e-mail address"));
    // Without the setting, no issue sheets are offered.
    EXPECT_TRUE(driver.finished());
    // The failed mail does not undo the run: it counts as printed, and the three new transmittals
    // are stored beside the earlier one.
    EXPECT_EQ(printedAfter, true);
    EXPECT_EQ(session.task.autoAction, "");

    const std::vector<test::ReceivedMail> mails = server.messages();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, "qs@example.com");
    EXPECT_EQ(storedTransmittals().size(), 4u);
    EXPECT_FALSE(files.fileExists("C:\\OUT\\CLIENT.PDF"));
}

TEST_F(IssuePrintScreen, WithoutAMailServerTheMailChoiceIsHiddenAndQuitStoresNothing) {
    open();
    EXPECT_FALSE(driver.isVisible("SMTPMail"));
    EXPECT_FALSE(driver.isChecked("SMTPMail"));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(printedAfter, false);
    // Only the earlier transmittal is on file, and the four work lines, two documents for each of
    // ENG and QS, are still there for the review.
    EXPECT_EQ(storedTransmittals().size(), 1u);
    EXPECT_EQ(tables.lines.rowCount(), 4u);
    EXPECT_FALSE(findReceipt(db(), b)[POPIV::ISSUED]);
}

TEST_F(IssuePrintScreen, ARevisionDeletedMeanwhileStopsTheRunAndLeavesTheReviewOpen) {
    table::Cursor revision = findReceipt(db(), first);
    // The work lines were built in the constructor and still name this revision, so the run meets
    // lines whose receipt is gone.
    deleteRevision(db(), revision);
    open();
    driver.press("Distribute Documents - But Do Not Print Transmittals");
    driver.press("PrintBtn");
    const test::BoxText refusal = driver.answer();
    EXPECT_EQ(refusal.title, "Problem");
    EXPECT_THAT(refusal.text, HasSubstr("Revision 1 of ARCH A-2 has been deleted or renumbered"));
    driver.expectForm("ISSUEPRN");
    // The screen is still open after the refusal and printedAfter is not yet set, so the session's
    // flag is looked at directly.
    EXPECT_FALSE(session.task.printed);
    driver.key("Esc");
    EXPECT_EQ(printedAfter, false);
    EXPECT_EQ(storedTransmittals().size(), 1u);
}

TEST_F(IssuePrintScreen, AWriteThatFailsIsShownAndTheRunCanBeTriedAgain) {
    open();
    driver.press("Distribute Documents - But Do Not Print Transmittals");
    // Set only after the screen has opened, so that the fault falls in the run itself. It strikes
    // once, which lets the second press go through.
    home.faults.failAfter(0, test::FaultyCalls::Fault::Once, "POPIS.");
    driver.press("PrintBtn");
    const test::BoxText failure = driver.answer();
    EXPECT_EQ(failure.title, "Problem");
    EXPECT_THAT(failure.text, HasSubstr("Nothing has been issued. Please try again"));
    driver.expectForm("ISSUEPRN");
    EXPECT_FALSE(session.task.printed);
    // No new transmittal may be left behind when the lines cannot be written.
    EXPECT_EQ(storedTransmittals().size(), 1u);
    EXPECT_FALSE(findReceipt(db(), b)[POPIV::ISSUED]);

    driver.press("PrintBtn");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(printedAfter, true);
    EXPECT_EQ(storedTransmittals().size(), 4u);
    // Two history lines and four new ones; anything left over from the failed try would make it
    // more.
    EXPECT_EQ(storedLines().size(), 6u);
    EXPECT_TRUE(findReceipt(db(), b)[POPIV::ISSUED]);
}

/// A print shop with an address, asked for a request at the end of a run that mails and does not print.
TEST_F(IssuePrintScreen, APrintShopRequestCoversEveryTransmittalOfTheRunAndIsMailedToTheShop) {
    test::MailServer server;
    setUpMail(server);
    addCompany(printShop, 0, 0, false, "shop@example.com");
    open();
    driver.press("Distribute Documents - But Do Not Print Transmittals");
    driver.press("PrintBtn");
    const test::BoxText question = driver.answer("Yes");
    EXPECT_EQ(question.title, "Print Shop Request");
    EXPECT_EQ(question.text, "Do you require a 'Print Shop Request'\n");
    driver.expectForm("LPOREF");
    // Typed in small letters, the reference is stored and mailed as RUN/00001.
    driver.type("Reference", "run/00001");
    driver.press("Ok");
    // Even with No, the request is tied to the three transmittals: each gets LPONO 1 below, while
    // ENG's earlier one stays without.
    const test::BoxText include = driver.answer("No");
    EXPECT_EQ(include.text, "Include Copies of the Following Transmittals [2, 3, 4]\n");
    EXPECT_TRUE(driver.finished());

    EXPECT_THAT(readByPeer("POPLO", "LPONO,LPOREF"), ElementsAre("       1|RUN/00001"));
    EXPECT_THAT(storedTransmittals(),
                ElementsAre("       1|ENG|000001||None|", "       3|ENG|000002|FC|2026-03-16|       1",
                            "       4|QS|000001|FC|2026-03-16|       1",
                            "       2|CLIENT|000001|FC|2026-03-16|       1"));
    const std::vector<test::ReceivedMail> mails = server.messages();
    // The shop's mail comes third, after those to ENG and QS.
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[2].recipients, "shop@example.com");
    EXPECT_EQ(mails[2].attachmentName, "COPYSHOP.HTM");
    // ENG's 2 A1 copies of each document, QS's 3 reduced A3 copies of A-1.
    EXPECT_THAT(mails[2].attachment, HasSubstr("RUN/00001"));
}

TEST_F(IssuePrintScreen, APrintShopWithoutAnAddressGetsItsRequestStoredAndWrittenButNotSent) {
    test::MailServer server;
    setUpMail(server);
    // The shop has a company row, so the request is still offered, but no address to mail it to.
    addCompany(printShop, 0, 0);
    open();
    driver.press("Distribute Documents - But Do Not Print Transmittals");
    driver.press("PrintBtn");
    driver.answer("Yes");
    driver.expectForm("LPOREF");
    driver.type("Reference", "run/00001");
    driver.press("Ok");
    driver.answer("No");
    // Neither sent nor shown, and nothing said.
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(readByPeer("POPLO", "LPONO,LPOREF"), ElementsAre("       1|RUN/00001"));
    EXPECT_THAT(files.read(session.installation.tempDir + "COPYSHOP.HTM"), HasSubstr("RUN/00001"));
    // These are the notes to ENG and QS.
    EXPECT_EQ(server.messages().size(), 2u);
}

TEST_F(IssuePrintScreen, OnAPrinterTheNotesGoToThePrinterChosenForTheRunWhichIsNotRemembered) {
    test::PrintSpooler spooler({"Office_Laser", "Plotter"});
    open();
    driver.press("PrintBtn");
    driver.expectForm("Chooser");
    driver.choose("Plotter");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(desktop.printer, "Plotter");
    // The choice changes the desktop's current printer only: the installation keeps its printer
    // name, and no settings file is written.
    EXPECT_EQ(session.installation.printerName, "DEFAULT");
    EXPECT_FALSE(files.fileExists(session.installation.iniFile()));

    const std::vector<test::PrintedJob> notes = spooler.jobs(3);
    ASSERT_EQ(notes.size(), 3u);
    // Jobs come in order of recipient name, the same order in which the transmittals are numbered.
    const char* recipients[] = {"CLIENT \x96 CLIENT LTD", "ENG \x96 ENG LTD", "QS \x96 QS LTD"};
    for (size_t note = 0; note < notes.size(); ++note) {
        EXPECT_EQ(notes[note].queue, "Plotter");
        ASSERT_EQ(notes[note].pages.size(), 1u);
        EXPECT_THAT(notes[note].pages[0], HasSubstr(recipients[note]));
    }
    EXPECT_THAT(notes[1].pages[0], HasSubstr("A-2"));
}

/// The choice cancelled leaves the current printer, here one that has gone since: each note is explained,
/// and the run goes on to its end.
TEST_F(IssuePrintScreen,
       ACancelledPrinterChoiceKeepsTheCurrentPrinterAndOneThatHasGoneIsExplainedForEachNote) {
    test::PrintSpooler spooler({"Office_Laser", "Plotter"});
    desktop.printer = "Plotter";
    // Removed after it became the current printer, so the cancelled choice falls back on one that
    // is no longer there.
    spooler.remove("Plotter");
    open();
    driver.press("PrintBtn");
    // An empty answer cancels the chooser.
    driver.choose("");
    for (int note = 0; note < 3; ++note) {
        const test::BoxText advice = driver.answer();
        EXPECT_EQ(advice.title, "Problem");
        EXPECT_THAT(advice.text, HasSubstr("Korlith is unable to print"));
    }
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(printedAfter, true);
    // Notes that cannot be printed leave the stored result alone: three new transmittals join the
    // earlier one.
    EXPECT_EQ(storedTransmittals().size(), 4u);
    EXPECT_TRUE(spooler.jobs(0).empty());
}

/// A run that prints and does not mail: the request's page goes to the browser, and the request is printed
/// after a second printer choice.
TEST_F(IssuePrintScreen, APrintedRunShowsThePrintShopRequestAndPrintsItAfterASecondPrinterChoice) {
    // Records what the program asks to have opened; the check below expects the request's page and
    // nothing else.
    const test::RecordingOpener opener(files);
    addCompany(printShop, 0, 0);
    open();
    // No mail server is set up in this test, so the run prints and does not mail.
    driver.press("PrintBtn");
    noPrinterInstalled();
    for (const char* recipient : {"CLIENT", "ENG", "QS"})
        printTo(recipient);
    driver.answer("Yes");
    driver.expectForm("LPOREF");
    driver.type("Reference", "run/00001");
    driver.press("Ok");
    EXPECT_EQ(driver.answer("Yes").title, "Add Transmittals");
    noPrinterInstalled();
    const std::string request = printTo("REQUEST");
    EXPECT_TRUE(driver.finished());

    EXPECT_THAT(opener.arguments(),
                ElementsAre(files.hostPath(session.installation.tempDir + "COPYSHOP.HTM")));
    const std::vector<std::string> pages = test::pdfPages(request);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr("RUN/00001"));
    // ENG's two A1 and two A3 copies with QS's three A3 copies of each, CLIENT's lineless note adding none.
    EXPECT_THAT(pages[0], HasSubstr("A-1 B PLAN A-1 2x A1\n3x A3\nA-2 1 PLAN A-2 5x A3\n"));
    // Over both documents, A1 is ENG's 2, and A3 is the 3 of A-1 and the 5 of A-2, 8 in all.
    EXPECT_THAT(pages[0], HasSubstr("A1 2x A1\nA3 8x A3\nThis Request applies to Our Serial Nos.: 2, 3, 4"));
}

/// The main road's end through the real main menu, issue criteria, issue list, recipient review and print
/// options.
TEST_F(IssuePrintScreen, TheMainMenusIssueEndsInStoredTransmittalsAndOpensTheIssueSheetOnce) {
    // Lets go of the constructor's work tables, as the distribution is made anew through the
    // screens.
    tables = {};
    setFlagByRef(db(), "0NP", true);
    table::Cursor history = findReceipt(db(), runningNumber(1));
    // The constructor leaves receipt 1 awaiting issue. Marked as issued, it stays out of the issue
    // list, which then shows 2 picked, B of A-1 and 1 of A-2.
    changeRevision(db(), history, [](table::Row& row) { row.set(POPIV::ISSUED, true); });
    std::vector<std::string> opened;
    // A recording screen answers to DOCUMATRIX, so the test sees how often the menu opens it and
    // with which originator and date.
    screens.add(Screen::DOCUMATRIX, [&](Session& sheet) {
        opened.push_back("DOCUMATRIX " + trim(sheet.task.autoMadeBy) + " " +
                         sheet.dateText(sheet.task.autoIssuDate));
    });
    openMainMenu();
    EXPECT_TRUE(driver.isVisible("AwaitingFrame"));
    driver.press("Issue");
    driver.expectForm("ISSUCRIT");
    driver.press("Ok");
    driver.expectForm("ISSULIST");
    EXPECT_EQ(driver.text("NoPicked"), "2");
    driver.pick("DrgRese", "FOR CONSTRUCTION");
    // After this press the matrix is off. A-2 has no history, so with the matrix a question would
    // come before the review.
    driver.press("Matrix_Dist");
    driver.press("Distribute");
    driver.expectForm("ISSUES");
    driver.press("IssueNow");
    driver.expectForm("ISSUEPRN");
    EXPECT_TRUE(driver.isChecked("Distribute Documents - But Do Not Print Transmittals"));
    driver.press("PrintBtn");
    EXPECT_EQ(driver.answer("Yes").title, "Print Document Issue Sheets");
    // The review and the issue list close themselves, and the menu opens the issue sheet once.
    driver.expectForm("MENUMAIN");
    EXPECT_THAT(opened, ElementsAre("DOCUMATRIX ARCH 16/03/2026"));
    // The action is empty again once the sheet has been opened, so coming back to the menu does
    // not open it a second time.
    EXPECT_EQ(session.task.autoAction, "");
    EXPECT_FALSE(driver.isVisible("AwaitingFrame"));

    // CLIENT is not among the recipients this time, so ENG takes number 2 and QS 3.
    EXPECT_THAT(storedTransmittals(),
                ElementsAre("       1|ENG|000001||None|", "       2|ENG|000002|FC|2026-03-16|",
                            "       3|QS|000001|FC|2026-03-16|"));
    EXPECT_THAT(storedLines(),
                ElementsAre("       1|ENG||A-1|A|1||0|", "       1|QS||A-1|A|1||0|",
                            "       2|ENG|000002|A-1|B|2|A1|0|", "       2|ENG|000002|A-2|1|2|A3|0|",
                            "       3|QS|000001|A-1|B|3|A3|0|", "       3|QS|000001|A-2|1|3|A3|0|"));
    // Receipt 1 was marked by the test itself, 2 and 3 by the run. None is left awaiting, which is
    // why the menu's frame is hidden above.
    EXPECT_THAT(readByPeer("POPIV", "DRGNO,ISSUED"),
                ElementsAre("       1|True", "       2|True", "       3|True"));
    driver.press("Quit");
    driver.answer("Yes");
    EXPECT_TRUE(driver.programEnded());
}

} // namespace
} // namespace korlith::issue
