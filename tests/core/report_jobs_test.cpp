#include "core/report_jobs.h"

#include "database/code_lookups.h"
#include "database/make_tables.h"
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
        writeCode(session.db(), {CodeList::Statuses, "A"}, [](table::Row& row) {
            row.set(POPPM::MAPPEDTO, "AC").set(POPPM::COMMENT, encodeText("two\r\nlines"));
        });
        files.makeFolder("C:\\Korlith\\layouts\\");
        files.write(
            "C:\\Korlith\\layouts\\CODES.layout",
            "detail\n  text \"{PROJECT} {CODE} {GETNAMEBYREF(\"ACME    \")} {UNCODETEXT(COMMENT)}\"\n");
    }

    std::vector<std::string> printed(const report::Job& job) {
        test::writePdf(files, job, "C:\\OUT.PDF");
        return test::pdfPages(files.hostPath("C:\\OUT.PDF"));
    }

    const std::string folder = "C:\\PROJECTS\\H101\\";
};

TEST_F(ReportJobTest, ALayoutReadsTheProjectAndTheSharedLookUps) {
    const report::Job job = reportJob(session, "CODES", codeCursor(session.db(), CodeList::Statuses));
    EXPECT_EQ(std::get<std::string>(job.variables.at("LOGO")), "logo bytes");
    EXPECT_EQ(std::get<std::string>(job.variables.at("PROJTITLE")), "Hospital Wing");
    EXPECT_THAT(printed(job), ElementsAre("H-101 A Acme Steel two\nlines"));
}

TEST_F(ReportJobTest, TheProjectsOwnLayoutRunsInPlaceOfTheInstallations) {
    files.write(folder + "AltCODES.layout", "detail\n  text \"Own {MAPPEDTO}\"\n");
    const table::Cursor rows = codeCursor(session.db(), CodeList::Statuses);
    EXPECT_THAT(printed(reportJob(session, "CODES", rows, "AltCODES")), ElementsAre("Own AC"));
    EXPECT_THAT(printed(reportJob(session, "CODES", rows, "AltOTHER")),
                ElementsAre("H-101 A Acme Steel two\nlines"));
}

} // namespace
} // namespace korlith
