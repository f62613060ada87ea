/*
 * Works the upload buttons of three screens through a driver, against a loopback web store, and
 * checks both what the user is shown and which pages the store was asked for. Replies are queued
 * page by page before the step that sends, and the server's record of requests is read afterwards.
 * The issue list is not built by a screen here: tests fill the work table TMPIS1 row by row, and
 * the upload leaves its results in TMPIS3. One test goes round the screens, calls uploadRevisions
 * itself and reads the printed report back from a PDF.
 */
#include "companies/screens.h"
#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "exchange/screens.h"
#include "exchange/store_fixture.h"
#include "exchange/store_uploads.h"
#include "issue/screens.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "projects/forms/code_list_form.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"

namespace korlith::exchange {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The three upload buttons worked as a user does, against the loopback store.
class UploadScreensTest : public test::StoreTest {
protected:
    UploadScreensTest() {
        addScreens(screens);
        issue::addScreens(screens);
        companies::addScreens(screens);
        copyLayouts();
    }

    // Gives the path of each request in the order of arrival, so a comparison with ElementsAre
    // checks the order of sending as well as the number of requests.
    std::vector<std::string> scripts() {
        std::vector<std::string> paths;
        for (const test::WebRequest& request : server.requests())
            paths.push_back(request.path);
        return paths;
    }
};

TEST_F(UploadScreensTest, TheListAwaitingIssueSendsItsTickedRevisionsAndPreviewsTheReplies) {
    // A-1 has a file in its originator's folder and A-2 names none, so one press of the button has
    // to use both upload pages. The folder is the reference filled up to eight characters with
    // underscores.
    receive("AB", "A-1", "A", "A-1.pdf");
    store("AB______", "A-1.pdf", "drawing");
    receive("AB", "A-2", "B");
    {
        table::Table list = createWorkTable(session, "TMPIS1", POPIS::structure(), {TMPIS1});
        for (const auto& [clientDrg, revNo] : {std::pair{"A-1", "A"}, {"A-2", "B"}}) {
            table::Row row(POPIS::structure());
            RevisionKey(DocumentKey("AB", clientDrg), revNo).writeTo(row);
            const std::string drgNo =
                findRevision(db(), RevisionKey(DocumentKey("AB", clientDrg), revNo))[POPIV::DRGNO];
            row.set(POPIS::FLAG, true).set(POPIS::DRGRESE, "FC").set(POPIS::DRGNO, drgNo);
            list.append(row);
        }
        // The rows are appended directly and no screen has counted the ticks, so the count is set
        // by hand to match the two rows.
        session.task.picked = 2;
    }
    server.serve("/remoteuploadwithatt.asp", {"SUCCESS\r\nFILENAME : A-1.pdf"});
    server.serve("/remoteuploadNoatt.asp", {"FAILED - the document number is not known to this project"});
    openScreen(Screen::ISSUOUTS, "ISSUOUTS");
    ASSERT_TRUE(driver.isVisible("Upload") && driver.isEnabled("Upload"));

    driver.press("Upload");
    const test::BoxText question = driver.answer("No");
    EXPECT_EQ(question.title, "Upload Now");
    EXPECT_EQ(question.text, "Upload 2 flagged records (and any 'attached' documents) to Tessivo\n");
    // Answering No must leave the store untouched. The exact list of pages below relies on this
    // too, as it counts from the start of the test.
    EXPECT_TRUE(server.requests().empty());

    driver.press("Upload");
    driver.answer("Yes");
    driver.expectForm("Preview");
    EXPECT_THAT(scripts(), ElementsAre("/remoteuploadwithatt.asp", "/remoteuploadNoatt.asp"));
    // The name comes from the FILENAME line of the reply, with the originator's folder put in
    // front: A-1.pdf becomes AB______/A-1.pdf.
    EXPECT_EQ(trimRight(fileName("AB", "A-1", "A")), "AB______/A-1.pdf");
    driver.press("Quit");
    driver.expectForm("ISSUOUTS");
}

TEST_F(UploadScreensTest, TheResultReportListsEveryRevisionWithTheWholeReply) {
    {
        // The block ends the life of this table object before the upload opens the same work table
        // by name.
        table::Table list = createWorkTable(session, "TMPIS1", POPIS::structure(), {TMPIS1});
        for (int number = 1; number <= 40; ++number) {
            // Numbers 1 to 40 give HB-ARC-1001 to HB-ARC-1040, so the first and last references
            // show that the report runs from end to end.
            const std::string clientDrg = "HB-ARC-" + std::to_string(1000 + number);
            receive("AB", clientDrg, "C");
            table::Row row(POPIS::structure());
            RevisionKey(DocumentKey("AB", clientDrg), "C").writeTo(row);
            row.set(POPIS::FLAG, true).set(POPIS::DRGRESE, "FC").set(POPIS::DRGNO, std::to_string(number));
            list.append(row);
        }
    }
    server.serve(
        "/remoteuploadNoatt.asp",
        {"SUCCESS\r\nThe revision has been added to the project's register and will be shown to every "
         "member of the team from tomorrow morning onwards."});
    // The first revision takes the long reply and the others this refusal, because the last reply
    // queued for a page goes on answering. That is why the refusal is expected on the last page as
    // well.
    server.serve("/remoteuploadNoatt.asp", {"FAILED\r\nThe document number is not known"});
    uploadRevisions(session, openWorkTable(session, "TMPIS1"), 40, {});
    const std::string pdf = "C:\\TEMP\\SENTTOTESSIVO.pdf";
    test::writePdf(files, reportJob(session, "SENTTOTESSIVO", openWorkTable(session, "TMPIS3").cursor()),
                   pdf);
    const std::vector<std::string> pages = test::pdfPages(files.hostPath(pdf));
    // Stops the test here on another page count, since pages[2] is read below.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_THAT(pages[0], HasSubstr("Documents Uploaded to Tessivo"));
    EXPECT_THAT(pages[0], HasSubstr("HB-ARC-1001"));
    EXPECT_THAT(pages[0], HasSubstr("from tomorrow morning onwards."));
    EXPECT_THAT(pages[2], HasSubstr("HB-ARC-1040"));
    EXPECT_THAT(pages[2], HasSubstr("The document number is not known"));
    EXPECT_THAT(pages[2], HasSubstr("40 documents"));

    // An originator's reference keeps to one line, however wide its eight letters.
    {
        table::Table list = createWorkTable(session, "TMPIS1", POPIS::structure(), {TMPIS1});
        for (const char* madeBy : {"COPYSHOP", "WWWWWWWW"}) {
            receive(madeBy, "P-1", "A");
            table::Row row(POPIS::structure());
            RevisionKey(DocumentKey(madeBy, "P-1"), "A").writeTo(row);
            row.set(POPIS::FLAG, true).set(POPIS::DRGRESE, "FC").set(POPIS::DRGNO, "41");
            list.append(row);
        }
    }
    uploadRevisions(session, openWorkTable(session, "TMPIS1"), 2, {});
    const std::string wide = test::printedPages(
        files, reportJob(session, "SENTTOTESSIVO", openWorkTable(session, "TMPIS3").cursor()),
        "C:\\TEMP\\WIDE.pdf")[0];
    // The leading line break ties the reference to the start of a printed line. The rest of the
    // row must follow on that same line, which fails if the reference wraps.
    EXPECT_THAT(wide, HasSubstr("\nCOPYSHOP P-1 A 41 FC "));
    EXPECT_THAT(wide, HasSubstr("\nWWWWWWWW P-1 A 41 FC "));
}

TEST_F(UploadScreensTest, TheCompanyRegisterSendsItsDirectoryAndShowsEachFailure) {
    server.serve("/remoteuploadNameRef.asp", {"SUCCESS"});
    // The first open returns only when the register is closed. The Esc further down therefore
    // clears the store's address and opens the register a second time, now without a store.
    driver.start([this] {
        session.open(Screen::COMPANY);
        session.project.tessivo.clear();
        session.open(Screen::COMPANY);
    });
    driver.expectForm("COMPANY");
    driver.press("Upload");
    EXPECT_EQ(driver.answer("Yes").text, "Upload Project Directory to Tessivo\n");
    driver.expectForm("COMPANY");
    EXPECT_THAT(scripts(), ElementsAre("/remoteuploadNameRef.asp", "/remoteuploadNameRef.asp"));
    driver.key("Esc");

    // Without a store, the first failure waits for a key; an Esc there ends the run.
    driver.expectForm("COMPANY");
    driver.press("Upload");
    driver.answer("Yes");
    driver.expectForm("Notice");
    driver.key("Esc");
    driver.expectForm("COMPANY");
    // The count is still that of the first run, so the failed run sent the store nothing.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(UploadScreensTest, TheSizesScreenSendsEverySize) {
    server.serve("/remoteuploaddrgsize.asp", {"SUCCESS"});
    driver.start([this] { projects::CodeListForm(session, CodeList::Sizes, "Document Sizes").run(); });
    driver.expectForm("ZCODES");
    driver.press("Upload");
    EXPECT_EQ(driver.answer("Yes").text, "Upload Document Sizes to Tessivo\n");
    driver.expectForm("ZCODES");
    ASSERT_EQ(server.requests().size(), 1u);
    // The size code is the last field of the request, after the description.
    EXPECT_EQ(server.requests()[0].fields.back().second, "A1");
}

} // namespace
} // namespace korlith::exchange
