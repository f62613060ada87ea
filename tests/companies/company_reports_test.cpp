#include "companies/company_reports.h"

#include "companies/company_fixture.h"
#include "companies/forms/company_reports_form.h"
#include "core/work_tables.h"
#include "platform/report/output.h"
#include "support/child_process.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"
#include "support/pictures.h"

namespace korlith::companies {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const LabelStock& stockOf(std::string_view screen) {
    for (const LabelStock& stock : labelStocks())
        if (stock.screen == screen)
            return stock;
    throw std::logic_error("no such stock");
}

/// A small PNG picture, as the project's logo.
std::string logo() {
    return test::logoPicture(240, 90, "HB");
}

class CompanyReports : public test::CompanyTest {
protected:
    CompanyReports() {
        table::Row header(POPPJ::structure());
        header.set(POPPJ::PROJECTNO, "P1").set(POPPJ::PROJTITLE, "Harbour Bridge").set(POPPJ::LOGO, logo());
        session.db().poppj().append(header);
        putCompany("ARCH", "Linden & Hale Architects", [](table::Row& row) {
            row.set(POPNM::CONTACT, "Mira Kov\xE1"
                                    "cs")
                .set(POPNM::ADDRESS1, "12 Quay Street");
            row.set(POPNM::ADDRESS2, "Portside")
                .set(POPNM::POSTCODE, "PS1 4QT")
                .set(POPNM::TFNO, "0161 555 0101");
            row.set(POPNM::EMAIL, "mira@lindenhale.example").set(POPNM::COMMENTS, "Sends drawings late");
            row.set(POPNM::FSCOPIES, 2);
        });
        putCompany("QS", "Barrow Cost Consultants", [](table::Row& row) {
            row.set(POPNM::ADDRESS1, "Unit 4, Mill Yard").set(POPNM::FINISHED, true);
        });
    }

    /// The label sheet's rows, as "NAMEREF|NAME|COMMENTS" read by an independent reader.
    std::vector<std::string> labelRows() const {
        return readByPeer("C:\\TEMP\\TMPLBL.DBF", {"NAMEREF", "NAME", "COMMENTS"});
    }

    table::Cursor onCompany(std::string_view nameRef) const {
        return session.db().popnm().find(POPNM::POPNM, nameRef);
    }

    std::string pdf(const report::Job& job, std::string_view name) const {
        const std::string path = "C:\\" + std::string(name) + ".PDF";
        test::writePdf(files, job, path);
        return files.hostPath(path);
    }
};

TEST_F(CompanyReports, LabelSheetsHoldTheCompanyAtTheTickedPlacesDownTheColumns) {
    const table::Cursor company = onCompany("ARCH");
    std::vector<bool> filled(14, false);
    filled[7] = true; // R1C2
    filled[6] = true; // R7C1
    fillLabelSheet(session, company, filled);
    std::vector<std::string> rows = labelRows();
    ASSERT_EQ(rows.size(), 14U);
    for (size_t place = 0; place < rows.size(); ++place)
        EXPECT_EQ(rows[place], filled[place] ? "ARCH|Linden & Hale Architects|" : "||") << place;
    EXPECT_EQ(table::Row(openWorkTable(session, "TMPLBL").find(table::storedOrder, "")).structure(),
              POPNM::structure());

    // An empty register gives blank labels; a new sheet replaces the last.
    fillLabelSheet(session, session.db().popnm().cursor(), std::vector<bool>(8, true));
    EXPECT_THAT(labelRows(), ElementsAre("||", "||", "||", "||", "||", "||", "||", "||"));
}

/// Every label of a whole sheet lies true to its stock: the company's name starts inside the label's place,
/// on an A4 page.
TEST_F(CompanyReports, LabelsLieInTheirPlacesOnEachStock) {
    const struct {
        const char* screen;
        double top, height, padAcross;
    } stocks[] = {{"LABELS7162", 12.9, 33.9, 5}, {"LABELS", 15.15, 38.1, 5}, {"LABELS7165", 13.1, 67.7, 7}};
    for (const auto& expected : stocks) {
        const LabelStock& stock = stockOf(expected.screen);
        fillLabelSheet(session, onCompany("ARCH"), std::vector<bool>(stock.labels(), true));
        for (const bool withLogo : {true, false}) {
            const std::string path = pdf(labelSheetJob(session, stock, withLogo),
                                         withLogo ? stock.layoutWithLogo : stock.layoutWithoutLogo);
            EXPECT_THAT(test::runCommand({"pdfinfo", path}).output,
                        HasSubstr("Page size:       595 x 842 pts (A4)"));
            std::vector<test::PdfWord> names;
            for (const test::PdfWord& word : test::pdfWords(path))
                if (word.text == "Linden")
                    names.push_back(word);
            ASSERT_EQ(names.size(), static_cast<size_t>(stock.labels())) << expected.screen;
            std::set<std::pair<int, int>> places;
            for (const test::PdfWord& word : names) {
                const int column = static_cast<int>((word.left - 4.65) / 101.6);
                const int row = static_cast<int>((word.top - expected.top) / expected.height);
                const double left = 4.65 + column * 101.6, top = expected.top + row * expected.height;
                EXPECT_EQ(word.page, 1);
                EXPECT_NEAR(word.left, left + expected.padAcross, 0.3) << expected.screen;
                EXPECT_GT(word.top, top + 1) << expected.screen;
                EXPECT_LT(word.bottom, top + expected.height - 1) << expected.screen;
                EXPECT_LT(column, 2);
                EXPECT_LT(row, stock.rows);
                places.insert({column, row});
            }
            EXPECT_EQ(places.size(), names.size()) << "a name on every label of " << expected.screen;
        }
    }
}

TEST_F(CompanyReports, TheListsShowEveryCompany) {
    // The print shop's reference, and the widest that eight letters can be, each on one line.
    putCompany("COPYSHOP", "Quayside Print Room");
    putCompany("WWWWWWWW", "Wide Works");
    const std::vector<std::string> summary =
        test::pdfPages(pdf(companyListJob(session, "COMPANY"), "COMPANY"));
    ASSERT_EQ(summary.size(), 1U);
    EXPECT_THAT(summary[0], HasSubstr("Companies and Individuals\nSummary\n"));
    EXPECT_THAT(summary[0], HasSubstr("Ref. Name Contact Tel No. Fax No. E-Mail Address Finished\n"
                                      "ARCH Linden & Hale Architects Mira Kov\xE1"
                                      "cs 0161 555 0101"));
    EXPECT_THAT(summary[0], HasSubstr("QS Barrow Cost Consultants Yes\n"));
    EXPECT_THAT(summary[0], HasSubstr("\nCOPYSHOP Quayside Print Room\n"));
    EXPECT_THAT(summary[0], HasSubstr("\nWWWWWWWW Wide Works\n"));

    // A company that receives the original is told apart from one that is sent no full-size copies.
    onCompany("QS").set(POPNM::FSCOPIES, -1);
    const std::vector<std::string> detail =
        test::pdfPages(pdf(companyListJob(session, "COMPDETL"), "COMPDETL"));
    ASSERT_EQ(detail.size(), 1U);
    EXPECT_THAT(detail[0], HasSubstr("ARCH Linden & Hale Architects\n"));
    EXPECT_THAT(detail[0], HasSubstr("Sends drawings late"));
    EXPECT_THAT(detail[0], HasSubstr("QS Barrow Cost Consultants Finished\n"));
    EXPECT_THAT(detail[0], HasSubstr("\nCOPYSHOP Quayside Print Room\n"));
    EXPECT_THAT(detail[0], HasSubstr("\nWWWWWWWW Wide Works\n"));
    EXPECT_THAT(detail[0], HasSubstr("2 full size, 0 reduced"));
    EXPECT_THAT(detail[0], HasSubstr("The original where possible, 0 reduced"));
    EXPECT_THAT(detail[0], testing::Not(HasSubstr("-1")));
}

class CompanyPrintScreens : public CompanyReports {
protected:
    void open() {
        driver.start([this] { openCompanyPrint(session, company); });
        driver.expectForm("PRNCOMP");
    }
    /// Previews the sheet and answers the layout that the preview ran.
    std::string preview() { return driver.previewedLayout("Preview"); }

    table::Cursor company = onCompany("QS");
};

TEST_F(CompanyPrintScreens, TheListsPreviewAndLeaveTheRegisterOnItsCompany) {
    open();
    EXPECT_EQ(driver.caption(), "Company Print Select");
    for (const char* list : {"Summary", "Detail"}) {
        files.setCurrentFolder("C:\\");
        driver.press(list);
        driver.expectForm("Preview");
        EXPECT_EQ(driver.text("PageCount"), "of 1");
        EXPECT_EQ(driver.caption(),
                  list == std::string("Summary") ? "Preview - COMPANY" : "Preview - COMPDETL");
        driver.press("Quit");
        driver.expectForm("PRNCOMP");
        EXPECT_EQ(files.currentFolder(), folder);
    }
    EXPECT_EQ(company.trimmed(POPNM::NAMEREF), "QS");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(CompanyPrintScreens, ALabelScreenFillsTheTickedPlacesOrTheWholeSheet) {
    open();
    driver.press("Label (14 per A4 Sheet)");
    driver.expectForm("LABELS");
    EXPECT_EQ(driver.caption(), "Print Labels");
    EXPECT_EQ(driver.text("Uses"), "Korlith Uses Avery Laser L7163 Compatible Label Paper");
    EXPECT_EQ(driver.text("Size"), "(A4 sheets, 14 labels per sheet, each 99mm x 38mm)");
    EXPECT_TRUE(driver.isChecked("IncludeLogo"));
    EXPECT_TRUE(driver.isChecked("Selected Labels"));
    EXPECT_FALSE(driver.isChecked("R1C1"));
    EXPECT_TRUE(driver.isEnabled("R7C2"));

    EXPECT_EQ(preview(), "LABELS");
    EXPECT_EQ(labelRows().size(), 14U) << "a sheet of empty labels";
    EXPECT_EQ(labelRows()[0], "||");

    driver.press("R1C2");
    driver.press("R7C1");
    preview();
    driver.expectForm("LABELS");
    std::vector<std::string> rows = labelRows();
    ASSERT_EQ(rows.size(), 14U);
    EXPECT_EQ(rows[6], "QS|Barrow Cost Consultants|");
    EXPECT_EQ(rows[7], "QS|Barrow Cost Consultants|");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "||"), 12);

    driver.press("Whole Sheet");
    EXPECT_TRUE(driver.isChecked("R4C1"));
    EXPECT_FALSE(driver.isEnabled("R4C1"));
    driver.press("Selected Labels");
    EXPECT_FALSE(driver.isChecked("R1C2"));
    EXPECT_TRUE(driver.isEnabled("R1C2"));
    driver.key("Esc");
    driver.expectForm("PRNCOMP");

    driver.press("Label (8 per A4 Sheet)");
    driver.expectForm("LABELS7165");
    driver.press("IncludeLogo");
    driver.press("Whole Sheet");
    EXPECT_EQ(preview(), "LABELSNOLOGO7165");
    EXPECT_THAT(labelRows(), testing::Each("QS|Barrow Cost Consultants|"));
    EXPECT_EQ(labelRows().size(), 8U);
    driver.press("Exit");
    driver.press("Label (16 per A4 Sheet)");
    driver.expectForm("LABELS7162");
    EXPECT_TRUE(driver.isEnabled("R8C2"));
    driver.press("Whole Sheet");
    EXPECT_EQ(preview(), "LABELS7162");
    EXPECT_EQ(labelRows().size(), 16U);
    driver.press("Exit");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(company.trimmed(POPNM::NAMEREF), "QS");
}

} // namespace
} // namespace korlith::companies
