#include "support/driver.h"
#include "tasks.h"

#include <algorithm>
#include <cstdio>

// The tasks of bench_tasks with the project folder on a file server: `bench_share [NAME...]` prints
// `name round_trips megabytes ms budget_round_trips`.
//
// Every call on a file or folder below the project folders is counted as one round trip to the server (a
// folder listing as one for each reply of entries). The project stays on the local disk and nothing
// waits: the ms column is the time measured, plus 1 ms for each round trip, plus the bytes moved at
// 100 MB/s. The count is exact, and the same on every machine.
//
// `bench_share --trace FOLDER [NAME...]` also writes each task's calls to FOLDER/<name>.calls, a line a call
// after the round trips so far; a line "moment" marks where a measure begins or ends.

namespace korlith {
namespace {

constexpr double roundTripMilliseconds = 1;
constexpr double bytesPerMillisecond = 100e6 / 1000;

/// The files in a folder and all folders below it.
int filesBelow(const os::FileSystem& files, const std::string& folder) {
    int count = 0;
    for (const os::FileInfo& entry : files.list(folder))
        count += entry.isFolder ? filesBelow(files, folder + entry.name + '\\') : 1;
    return count;
}

} // namespace
} // namespace korlith

int main(int argc, char** argv) {
    using namespace korlith;
    std::vector<std::string> wanted(argv + 1, argv + argc);
    std::string traceFolder;
    if (wanted.size() >= 2 && wanted.front() == "--trace") {
        traceFolder = wanted[1];
        wanted.erase(wanted.begin(), wanted.begin() + 2);
    }
    test::startToolkit();
    test::ServerCalls calls;
    LargeProject large(calls);
    os::FileSystem& files = large.files();
    files.makeFolder("C:\\Korlith\\");
    for (const std::string& folder : large.projectFolders())
        calls.addServerFolder(files.hostPath(folder));
    calls.countChildren(files.hostHome() + "/server-calls");
    countServerCalls(calls);
    std::printf("name round_trips megabytes ms budget_round_trips\n");
    for (const BenchTask& task : benchTasks()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), task.name) == wanted.end())
            continue;
        const int budget =
            task.isBudgetPerFile
                ? task.budgetRoundTrips * filesBelow(files, large.projectFolders().front()) + 200
                : task.budgetRoundTrips;
        if (!traceFolder.empty())
            calls.traceTo(traceFolder + '/' + task.name + ".calls");
        const Measure measure = task.run(files);
        const double ms =
            measure.ms + measure.roundTrips * roundTripMilliseconds + measure.bytes / bytesPerMillisecond;
        std::printf("%s %llu %.1f %.0f %d\n", task.name, static_cast<unsigned long long>(measure.roundTrips),
                    measure.bytes / 1e6, ms, budget);
        std::fflush(stdout);
    }
}
