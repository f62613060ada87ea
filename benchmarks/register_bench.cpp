/*
 * Drives the real screens on a copy of a sample project and prints the median time of each action
 * beside its budget. Five rounds open the register, sort it by two headings and page through it,
 * closing the database after each. Then 30 documents are received through the form and 200 by
 * calling storeReceipt directly, which shows how much of the time is the form's. The budgets are
 * only printed and don't change the exit code.
 */
#include "core/session.h"
#include "core/work_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "platform/table/engine.h"
#include "register/receipt.h"
#include "register/screens.h"
#include "support/driver.h"
#include "support/grid_driver.h"
#include "support/scratch_home.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

// The document register on a large project, against its budgets: name ms budget_ms.
//
//   bench_register FOLDER    FOLDER as `sample-project FOLDER 20000` makes it; it is copied first.

namespace korlith {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The middle of the measures.
double median(std::vector<double> measures) {
    // Sorts its own copy. The measures must not be empty. An even number gives the upper of the
    // two middle ones: of 30 measures, index 15.
    std::ranges::sort(measures);
    return measures[measures.size() / 2];
}

void report(const char* name, double ms, double budget) {
    std::printf("%s %.2f %.0f\n", name, ms, budget);
}

int run(const std::string& sample) {
    test::startToolkit();
    test::ScratchHome home;
    os::FileSystem& files = home.files;
    const std::string copy = files.hostHome() + "/P1";
    // The receipts below write to the project, so the sample itself stays as it was. Without
    // options, copy takes the files of the folder but not its subfolders.
    std::filesystem::copy(sample, copy);
    os::Clock clock;
    table::Engine engine(files);
    forms::Desktop desktop(files, clock);
    Screens screens;
    documents::addScreens(screens);
    files.makeFolder("C:\\Korlith\\");
    files.makeFolder("C:\\TEMP\\");
    Session session(engine, clock, desktop, screens, "C:\\Korlith\\");
    session.project.dataLocation = files.fromHostPath(copy) + "\\";
    session.installation.tempDir = "C:\\TEMP\\";
    std::vector<double> opening, byTitle, byReason, paging;
    for (int round = 0; round < 5; ++round) {
        test::Driver driver(desktop);
        test::GridDriver grid(driver);
        // The register needs this work table, and it is made before the clock starts.
        createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
        Clock::time_point start = Clock::now();
        driver.start([&] { session.open(Screen::DOCUINVT); });
        opening.push_back(millisecondsSince(start));
        start = Clock::now();
        grid.clickHeading("Title");
        byTitle.push_back(millisecondsSince(start));
        start = Clock::now();
        grid.clickHeading("Reason");
        byReason.push_back(millisecondsSince(start));
        // The keys go to the control with the focus, so the grid must have it before paging. Five
        // rounds of 20 pages give 100 measures.
        driver.focus("Grid1");
        for (int page = 0; page < 20; ++page) {
            start = Clock::now();
            driver.key("PgDown");
            paging.push_back(millisecondsSince(start));
        }
        driver.press("Quit");
        // Makes the next round open its tables again, so that each opening does the full work.
        session.closeDatabase();
    }
    report("register-open", median(opening), 100);
    report("register-open-title", median(byTitle), 100);
    report("register-open-reason", median(byReason), 100);
    report("register-page", median(paging), 16);

    // Through the receipt form, with the register behind it shown again after each.
    std::vector<double> saving;
    {
        test::Driver driver(desktop);
        createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
        driver.start([&] { session.open(Screen::DOCUINVT); });
        driver.press("AddDocuments");
        driver.type("Originator", "FORM");
        // Each number is a new document, F-0 to F-29. Only SaveContinue is timed; filling the
        // fields is left out.
        for (int number = 0; number < 30; ++number) {
            driver.type("DocumentNo", "F-" + std::to_string(number));
            driver.press("More");
            driver.type("Title", "FORM DRAWING");
            driver.type("Revision", "A");
            driver.key("Tab");
            driver.type("Reason", "FC");
            driver.type("Size", "A1");
            const Clock::time_point start = Clock::now();
            driver.press("SaveContinue");
            saving.push_back(millisecondsSince(start));
        }
        // The first closes the receipt form, the second the register behind it.
        driver.press("Quit");
        driver.press("Quit");
    }
    report("receive", median(saving), 20);

    std::vector<double> receiving;
    const Database& db = session.db();
    for (int number = 0; number < 200; ++number) {
        documents::Receipt receipt;
        // Forty documents get five revisions each: number 85 is B-5 with revision 85 / 40 = 2. The
        // first 40 receipts bring new documents, the other 160 a further revision of one already
        // there.
        receipt.document = DocumentKey("BENCH", "B-" + std::to_string(number % 40));
        receipt.title = "BENCH DRAWING";
        receipt.size = "A1";
        receipt.revNo = documents::normalRevision(std::to_string(number / 40));
        receipt.reason = "FC";
        receipt.received = Date(2026, 3, 2);
        // Started after the receipt is filled in, so that only the storing counts.
        const Clock::time_point start = Clock::now();
        documents::storeReceipt(db, receipt, DateOrder::DayMonthYear);
        receiving.push_back(millisecondsSince(start));
    }
    report("receive-rule", median(receiving), 20);
    return 0;
}

} // namespace
} // namespace korlith

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "bench_register FOLDER\n");
        return 2;
    }
    // The heading comes from here, since report prints nothing but lines of figures.
    std::printf("name ms budget_ms\n");
    return korlith::run(argv[1]);
}
