#include "core/work_tables.h"
#include "platform/base/text.h"
#include "report_history.h"
#include "reports/documents_issued.h"
#include "reports/forms/reports_menu_form.h"
#include "reports/report_layouts.h"
#include "support/pdf_reader.h"

namespace korlith {
namespace {

using testing::HasSubstr;

class ReportScreens : public test::ReportHistory {
protected:
    void openMenu() {
        driver.start([this] { reports::ReportsMenuForm(session).run(); });
        driver.expectForm("REPT01");
    }
    void openDocumentsIssued() {
        openMenu();
        driver.press("PRNDOCSISSUED");
        driver.expectForm("PRNDOCSISSUED");
    }
    /// Previews the report and answers the layout that the preview ran.
    std::string preview() {
        driver.press("PrintPrv");
        driver.expectForm("Preview");
        const std::string layout = driver.caption().substr(std::string_view("Preview - ").size());
        driver.press("Quit");
        return layout;
    }
};

TEST_F(ReportScreens, TheMenuOpensTheScreensThatAreBuiltAndDisablesTheOthers) {
    int issueSheets = 0;
    screens.add(Screen::DOCUMATRIX, [&](Session&) { ++issueSheets; });
    openMenu();
    EXPECT_EQ(driver.caption(), "Reports");
    EXPECT_TRUE(driver.isEnabled("PRNDOCSISSUED"));
    for (const char* missing : {"PRNCDIST", "PRNNOISS", "PRNEXCPT", "PRNTRANS"})
        EXPECT_FALSE(driver.isEnabled(missing)) << missing;
    driver.press("DOCUMATRIX");
    EXPECT_EQ(issueSheets, 1);
    driver.expectForm("REPT01");
    driver.press("PRNDOCSISSUED");
    driver.expectForm("PRNDOCSISSUED");
    driver.press("Quit");
    driver.expectForm("REPT01");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(ReportScreens, WithoutTheIssueSheetItsButtonIsDisabled) {
    openMenu();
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
    EXPECT_EQ(driver.focused(), "NameRef");
    EXPECT_EQ(driver.text("MadeBy"), "ARCH");
    EXPECT_EQ(driver.text("Message"), "");
}

TEST_F(ReportScreens, TheFromBoxesFillTheToBoxesAndTheStatusOptionsFollowTheReasonFromUs) {
    openDocumentsIssued();
    driver.type("MadeBy", "arch");
    driver.key("Tab");
    EXPECT_EQ(driver.text("ToMadeby"), "ARCH");
    EXPECT_EQ(session.task.madeBy, "ARCH    ");
    driver.type("ClientDrg", "A-101");
    driver.key("Tab");
    EXPECT_EQ(driver.text("ToClientDrg"), "A-101");
    driver.type("ToMadeby", "STRUCT");
    driver.key("Tab");
    EXPECT_EQ(session.task.madeBy, "ARCH    ");

    EXPECT_FALSE(driver.isEnabled("IssuOptn"));
    EXPECT_FALSE(driver.isEnabled("DRGRETE"));
    driver.type("DRGRESEOUT", "FI");
    driver.key("Tab");
    EXPECT_TRUE(driver.isEnabled("IssuOptn"));
    EXPECT_FALSE(driver.isEnabled("DRGRETE"));
    driver.press("Documents which have been returned with a status");
    EXPECT_TRUE(driver.isEnabled("DRGRETE"));
    EXPECT_EQ(session.task.option, 1);
    driver.press("Documents which have not been returned");
    EXPECT_FALSE(driver.isEnabled("DRGRETE"));
    driver.type("DRGRESEOUT", "");
    driver.key("Tab");
    EXPECT_FALSE(driver.isEnabled("IssuOptn"));
    EXPECT_TRUE(driver.isChecked("Regardless of whether a status has been returned"));
}

TEST_F(ReportScreens, AReportPreviewsItsLayoutOrSaysThatNothingWasExtracted) {
    openDocumentsIssued();
    driver.type("NameRef", "QS");
    files.setCurrentFolder("C:\\");
    EXPECT_EQ(preview(), "PRNDOCSISSUED");
    driver.expectForm("PRNDOCSISSUED");
    EXPECT_EQ(driver.text("Message"), "");
    EXPECT_EQ(session.task.nameRef, "QS      ");
    EXPECT_EQ(files.currentFolder(), folder);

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
    ASSERT_EQ(reports::extractDocumentsIssued(session, run, silently), 2u);
    const table::Table lines = openWorkTable(session, "TMPIS");
    report::Job job = reports::filteredReportJob(session, run.filters, "PRNDOCSISSUED",
                                                 lines.cursor(reports::TMPIS_SENT::TMPIS), 2);
    job.variables["NAMEREF"] = run.nameRef;
    const std::string all = test::pdfPages(pdf(job, "ISSUED")).at(0);
    const std::vector<std::string> page = splitLines(all);
    EXPECT_THAT(page.at(0), HasSubstr("P1 \x96 Harbour Offices"));
    EXPECT_THAT(page.at(1), HasSubstr("Documents Issued to QS Quantity Surveyors Ltd"));
    EXPECT_THAT(page.at(2), HasSubstr("Documents of ARCH \xB7 Reason (from us) FC"));
    EXPECT_THAT(all, HasSubstr("A-100 GROUND FLOOR PLAN A 02/02/2026 03/02/2026 000003 FC For Construction"));
    EXPECT_THAT(all, HasSubstr("A 02/02/2026 20/02/2026 000005 FC For Construction"));
    EXPECT_THAT(all, HasSubstr("2 issue lines"));
    EXPECT_THAT(all, HasSubstr("Printed 16/03/2026"));
}

} // namespace
} // namespace korlith
