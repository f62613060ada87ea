/*
 * Sets up what the report tests share: a running Qt application, a parts table in a scratch home,
 * and helpers that turn a layout into a job and a job into a PDF to be read back. The base
 * constructor makes the table and starts Qt before a derived fixture builds its job.
 */
#include "platform/report/report_fixture.h"

#include "support/locations.h"

#include <QApplication>

namespace korlith::test {
namespace {

/// Qt has fonts only while it has an application.
void startFonts() {
    // QApplication keeps references to the count and the arguments, so they have to live as long
    // as it does. The platform is chosen before it is made, and later calls find the application
    // already there.
    static int count = 1;
    static char name[] = "test";
    static char* arguments[] = {name};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QApplication* application = new QApplication(count, arguments);
    Q_UNUSED(application);
}

} // namespace

ReportTest::ReportTest()
    : parts(engine.create("C:\\PARTS.DBF", table::Structure({MAKER, PART, COPIES, SENT, URGENT, REMARK}),
                          {byMaker}, table::Sharing::Work)) {
    startFonts();
}

FourPageReportTest::FourPageReportTest()
    : job(jobFor("page 100 70\nmargins 10 10 10 10\nstyle base height 10\n"
                 "page-footer\n  text \"Page {page} of {pages}\"\ndetail\n  text \"{PART}\"\n")) {
    // The job's cursor was made over an empty table and still meets these rows when it is printed.
    // Margins leave 70 - 20 = 50 of the height: 10 for the footer and 40 for four parts.
    addParts("A", 16);
}

void ReportTest::addPart(const std::string& maker, const std::string& part, int copies,
                         const std::string& remark) {
    parts.append(parts.blankRow().set(MAKER, maker).set(PART, part).set(COPIES, copies).set(REMARK, remark));
}

void ReportTest::addParts(const std::string& maker, int count) {
    // Counting from 1001 makes the names sort as text in the order of their numbers. COPIES gets
    // the plain number, so A1007 has 7.
    for (int number = 1; number <= count; ++number)
        addPart(maker, maker + std::to_string(1000 + number), number);
}

std::string ReportTest::layoutFolder() const {
    return home.files.fromHostPath(sourcePath("layouts"));
}

report::Job ReportTest::jobFor(const report::Layout& layout) const {
    return {.layout = layout,
            .rows = parts.cursor(byMaker),
            .variables = {{"PROJECT", "P100"},
                          {"PROJTITLE", "Harbour Bridge"},
                          {"SYSTEMNAME", "Korlith"},
                          {"TODAY", Date(2024, 3, 5)},
                          {"LOGO", ""}}};
}

report::Job ReportTest::jobFor(const std::string& layoutText) const {
    home.files.write("C:\\TRIAL.layout", layoutText);
    return jobFor(report::Layout::load(home.files, "C:\\TRIAL", layoutFolder()));
}

std::vector<std::string> ReportTest::pagesOf(const report::Job& job) const {
    report::writePdf(home.files, job, pdfPath);
    return pdfPages(home.files.hostPath(pdfPath));
}

std::vector<PdfWord> ReportTest::wordsOf(const report::Job& job) const {
    report::writePdf(home.files, job, pdfPath);
    return pdfWords(home.files.hostPath(pdfPath));
}

} // namespace korlith::test
