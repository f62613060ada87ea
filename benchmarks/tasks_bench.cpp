#include "support/driver.h"
#include "tasks.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

// Whole tasks on the large project, each against its budget: `bench_tasks [NAME...]` prints
// `name ms budget_ms`.

int main(int argc, char** argv) {
    using namespace korlith;
    const std::vector<std::string> wanted(argv + 1, argv + argc);
    test::startToolkit();
    LargeProject large;
    large.files().makeFolder("C:\\Korlith\\");
    // Making the large project is no part of the program's work: the peak counts from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    std::printf("name ms budget_ms\n");
    for (const BenchTask& task : benchTasks()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), task.name) == wanted.end())
            continue;
        std::printf("%s %.0f %d\n", task.name, task.run(large.files()).ms, task.budgetMilliseconds);
        std::fflush(stdout);
    }
    // The budget for the memory of the whole program on the large project.
    constexpr int budgetMegabytes = 300;
    std::printf("whole-process-peak-MB %.0f %d\n", wholePeak(peakMemory()), budgetMegabytes);
}
