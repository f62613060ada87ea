/*
 * Fills a table with 100,000 documents, lays it out as a grouped register and shows it in the real
 * preview dialog. It times the first painted page and then the jump to the last, and reads the
 * peak memory of the process at the end. The clock starts only after the table is filled and the
 * layout loaded.
 */
#include "platform/report/pages/printout.h"
#include "platform/report/qt/preview_dialog.h"
#include "platform/table/engine.h"
#include "platform/table/table.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

// The preview of a long register, against its budgets: name ms budget_ms (the memory in MB).

namespace korlith {
namespace {

constexpr int originators = 200;
constexpr int documentsEach = 500;

// Only the fields that the layout below prints or tests. Their names must match those in its
// braces and conditions.
constexpr table::TextField MADEBY{"MADEBY", 8};
constexpr table::TextField CLIENTDRG{"CLIENTDRG", 30};
constexpr table::TextField REVNO{"REVNO", 3};
constexpr table::TextField DRGTITLE{"DRGTITLE", 120};
constexpr table::DateField DATERECD{"DATERECD"};
constexpr table::LogicalField ISSUED{"ISSUED"};
// The group on MADEBY needs the rows of an originator together, which this order gives, with the
// documents sorted within each.
constexpr table::Order byDocument{"REGISTER", "MADEBY+CLIENTDRG"};

// The delimiter is needed because the text itself holds a bracket followed by a quote, after
// "(continued)", which would end a plain raw string.
constexpr char layout[] = R"layout(
use HOUSE
let HEADING = "Current Documents"
let SUBHEADING = "All originators"

group MADEBY
group-header
  text "{MADEBY}{if(continued, " (continued)")}" bar
group-footer
  text "{count()} documents" total right

table
  column 45 "Document" "{CLIENTDRG}" bold shrink
  column 12 "Rev" "{REVNO}" centre
  column * "Title" "{DRGTITLE}"
  column 22 "Received" "{DATERECD}"
  when not ISSUED then fill mist
)layout";

/// From /proc/self/status, in MB.
double memory(const char* line) {
    // The file gives kB: a line with 204800 kB becomes 200. stod skips the blanks after the colon
    // and stops at the unit. A name that isn't found gives 0.
    std::ifstream status("/proc/self/status");
    for (std::string text; std::getline(status, text);)
        if (text.starts_with(line))
            return std::stod(text.substr(text.find(':') + 1)) / 1024;
    return 0;
}

std::string title(int number) {
    static const char* const words[] = {"General", "Arrangement", "Level",     "Section",
                                        "Details", "Foundation",  "Steelwork", "Elevation",
                                        "North",   "Services",    "Drainage",  "Plan"};
    std::string title;
    // Three to fifteen words, so that rows differ in height where a title wraps. Steps of 7
    // through twelve words repeat none before the thirteenth: number 0 gives "General Elevation
    // Level".
    for (int word = 0; word < 3 + number % 13; ++word)
        title += std::string(title.empty() ? "" : " ") + words[(number + word * 7) % std::size(words)];
    return title;
}

table::Table makeRegister(table::Engine& engine) {
    const std::string path = "C:\\POPIV.DBF";
    {
        // The order exists from the start and is kept up with each append. The block releases the
        // lock and this handle before the table is opened again for the caller.
        const table::Table rows = engine.create(
            path, table::Structure({MADEBY, CLIENTDRG, REVNO, DRGTITLE, DATERECD, ISSUED}), {byDocument});
        const table::WriteLock lock(rows);
        for (int originator = 0; originator < originators; ++originator) {
            for (int document = 0; document < documentsEach; ++document) {
                // Runs from 0 to 99,999. Number 1,234 is document 234 of originator 2: CO1002,
                // P100-101234, revision E, received 4 February 2024, issued. Starting at 1000 and
                // 100000 keeps the widths equal, so text order is number order.
                const int number = originator * documentsEach + document;
                rows.append(rows.blankRow()
                                .set(MADEBY, "CO" + std::to_string(1000 + originator))
                                .set(CLIENTDRG, "P100-" + std::to_string(100000 + number))
                                .set(REVNO, std::string(1, char('A' + number % 5)))
                                .set(DRGTITLE, title(number))
                                .set(DATERECD, Date(2024, 1, 1) + number % 300)
                                .set(ISSUED, number % 3 != 0));
            }
        }
    }
    return engine.open(path);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void show(const char* name, double amount, int budget) {
    std::printf("%s %.0f %d\n", name, amount, budget);
}

int run() {
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "korlith-report-bench";
    // The folder has a fixed name, so what an interrupted run left is cleared first.
    std::filesystem::remove_all(home);
    os::FileSystem files(home.string());
    table::Engine engine(files);
    files.write("C:\\LIST.layout", layout);
    const std::string fragments = files.fromHostPath(LAYOUT_FOLDER);

    const report::Job job{.layout = report::Layout::load(files, "C:\\LIST", fragments),
                          .rows = makeRegister(engine).cursor(byDocument),
                          .variables = {{"PROJECT", "P100"},
                                        {"PROJTITLE", "Harbour Bridge"},
                                        {"SYSTEMNAME", "Korlith"},
                                        {"TODAY", Date(2024, 3, 5)},
                                        {"LOGO", ""}}};

    // Started before the Printout is made, so that its preparation counts towards the first page.
    const auto start = std::chrono::steady_clock::now();
    report::Printout printout(job);
    report::PreviewDialog dialog(printout, [](int) {});
    dialog.resize(1100, 800);
    dialog.show();
    // show() only schedules painting. repaint() paints at once, so the time includes the drawn
    // page although no event loop runs.
    dialog.view().viewport()->repaint();
    const double firstPage = millisecondsSince(start);

    const auto counting = std::chrono::steady_clock::now();
    // Asks for a page beyond the end, which leads to the last one; pageNumber() below then gives
    // the number of pages.
    dialog.showPage(INT_MAX);
    dialog.view().viewport()->repaint();
    const double lastPage = millisecondsSince(counting);

    show("preview-first-page", firstPage, 1000);
    show("preview-last-page", lastPage, 5000);
    // VmHWM is the highest resident size so far, so it also covers filling the table.
    show("preview-memory-mb", memory("VmHWM"), 200);
    std::fprintf(stderr, "%d rows on %d pages\n", originators * documentsEach, dialog.pageNumber());
    std::filesystem::remove_all(home);
    return 0;
}

} // namespace
} // namespace korlith

int main(int argc, char** argv) {
    // Qt needs the application object before any widget is made, and it must outlive the dialog in
    // run.
    QApplication application(argc, argv);
    std::printf("name ms budget_ms\n");
    return korlith::run();
}
