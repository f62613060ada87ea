/*
 * Prints reports through real layouts and compares the text of their pages. The fixture stores one
 * project header, one company and one status code, then writes an installation layout that reads
 * all three. Each test may change the session, the tables or the layout files, then has reportJob
 * build a job from the session, a layout name and a cursor over the codes. The job is printed to a
 * PDF whose text is read back, so an expectation covers the look-ups and the printing together.
 */
#include "core/report_jobs.h"

#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/keys.h"
#include "database/make_tables.h"
#include "database/text_helpers.h"
#include "platform/report/output.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

using testing::ElementsAre;

/// An open project with a header, a company and a code, and a layout of the installation.
class ReportJobTest : public testing::Test, public test::ProgramSession {
protected:
    ReportJobTest() {
        createCurrentDatabase(engine, folder);
        session.project.dataLocation = folder;
        session.project.project = "H-101";
        session.project.projTitle = "Hospital Wing";
        table::Row header(POPPJ::structure());
        header.set(POPPJ::PROJECTNO, "H-101").set(POPPJ::LOGO, "logo bytes");
        session.db().poppj().append(header);
        table::Row company(POPNM::structure());
        company.set(POPNM::NAMEREF, "ACME").set(POPNM::NAME, "Acme Steel");
        session.db().popnm().append(company);
        // This is the code that the reports below print, so the detail band yields a single line.
        // Its comment is stored encoded and holds a line break, which UNCODETEXT in the layout
        // turns back into two printed lines.
        writeCode(session.db(), {CodeList::Statuses, "A"}, [](table::Row& row) {
            row.set(POPPM::MAPPEDTO, "AC").set(POPPM::COMMENT, encodeText("two\r\nlines"));
        });
        files.makeFolder("C:\\Korlith\\layouts\\");
        // The reference inside the layout is filled to eight characters, because a shorter one
        // would read the own organisation instead of ACME.
        files.write(
            "C:\\Korlith\\layouts\\CODES.layout",
            "detail\n  text \"{PROJECT} {CODE} {GETNAMEBYREF(\"ACME    \")} {UNCODETEXT(COMMENT)}\"\n");
    }

    std::vector<std::string> printed(const report::Job& job) {
        return test::printedPages(files, job, "C:\\OUT.PDF");
    }

    // Ends with a backslash because file names are appended to it directly. As a member
    // initialiser it is set before the constructor's body uses it.
    const std::string folder = "C:\\PROJECTS\\H101\\";
};

TEST_F(ReportJobTest, ALayoutReadsTheProjectAndTheSharedLookUps) {
    const report::Job job = reportJob(session, "CODES", codeCursor(session.db(), CodeList::Statuses));
    EXPECT_EQ(std::get<std::string>(job.variables.at("LOGO")), "logo bytes");
    EXPECT_EQ(std::get<std::string>(job.variables.at("PROJTITLE")), "Hospital Wing");
    EXPECT_THAT(printed(job), ElementsAre("H-101 A Acme Steel two\nlines"));
}

TEST_F(ReportJobTest, APrintedPageShowsTheNumberWithoutTheFillOfItsFolderName) {
    // Only the session's project changes here. The page must still read H-101, with the five
    // underscores gone.
    session.project.project = "H-101_____";
    EXPECT_THAT(printed(reportJob(session, "CODES", codeCursor(session.db(), CodeList::Statuses))),
                ElementsAre("H-101 A Acme Steel two\nlines"));
}

TEST_F(ReportJobTest, TheProjectsOwnLayoutRunsInPlaceOfTheInstallations) {
    files.write(folder + "AltCODES.layout", "detail\n  text \"Own {MAPPEDTO}\"\n");
    const table::Cursor rows = codeCursor(session.db(), CodeList::Statuses);
    // AltCODES exists in the project's folder and wins over CODES. AltOTHER was never written, so
    // the second job falls back to the installation's CODES layout.
    EXPECT_THAT(printed(reportJob(session, "CODES", rows, "AltCODES")), ElementsAre("Own AC"));
    EXPECT_THAT(printed(reportJob(session, "CODES", rows, "AltOTHER")),
                ElementsAre("H-101 A Acme Steel two\nlines"));
}

TEST_F(ReportJobTest, ALayoutReachesTheCompanyRevisionAndDateTextsByTheirKeys) {
    // Extends the fixture's ACME row. With no contact set, the one-line address starts at the
    // name: Acme Steel, 1 Mill Lane, M1 1AA.
    findCompany(session.db(), "ACME").update([](table::Row& row) {
        row.set(POPNM::TFNO, "0161 555").set(POPNM::ADDRESS1, "1 Mill Lane").set(POPNM::POSTCODE, "M1 1AA");
    });
    table::Row revision(POPIV::structure());
    revision.set(POPIV::DRGNO, runningNumber(7))
        .set(POPIV::MADEBY, "ACME")
        .set(POPIV::CLIENTDRG, "S-100")
        .set(POPIV::TRANSNO, "T-9")
        .set(POPIV::DATERECD, Date(2026, 3, 4));
    session.db().popiv().append(revision);
    // The quotes make the number a text literal inside the layout's expressions, with the fill
    // that runningNumber gives it kept intact.
    const std::string drgNo = "\"" + runningNumber(7) + "\"";
    files.write(
        "C:\\Korlith\\layouts\\KEYS.layout",
        "detail\n  text \"{GETTELNOBYREF(\"ACME    \")}|{GETONELINEADDRESSBYREF(\"ACME    \")}|"
        "{GETALLDESC(\"T\")}|{GETDRGNOBYDOCNO(" +
            drgNo + ")}|{GETTRANSNOBYDOCNO(" + drgNo +
            ")}|"
            "{GETDOCNOBYDRGNOANDDATE(\"ACME\", \"S-100\", TODAY)}|{DTOCB(TODAY)}|{ACC_REJ(\"I\")}\"\n");
    // Set before the job is built, so that DTOCB in the layout prints month first, as the expected
    // text does.
    session.project.dateOrder = DateOrder::MonthDayYear;
    const Date today = session.clock.today();
    // The layout looks for drawing S-100 as of TODAY, and its only revision was received on 4
    // March 2026. A session clock before that day would make the expected document number 7
    // meaningless, so the test stops here.
    ASSERT_GE(today, Date(2026, 3, 4));
    const report::Job job = reportJob(session, "KEYS", codeCursor(session.db(), CodeList::Statuses));
    // The PDF's text reads the two blanks between the parts of the address as one.
    EXPECT_THAT(printed(job), ElementsAre("0161 555|Acme Steel 1 Mill Lane M1 1AA|[A ]-|S-100|T-9|7|" +
                                          dtocb(today, DateOrder::MonthDayYear) + "|Existed Already"));
}

} // namespace
} // namespace korlith
