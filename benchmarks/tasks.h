#pragma once

#include "platform/os/file_system.h"
#include "support/server_calls.h"

#include <chrono>
#include <span>

// Whole tasks of the program on the large project, for the benchmarks that run them.

namespace korlith {

/// A moment in a task: when, and how many calls had gone to the file server by then.
struct Moment {
    static Moment now();

    std::chrono::steady_clock::time_point time;
    test::ServerCalls::Count count;
};

/// What a task cost.
struct Measure {
    double ms = 0;
    uint64_t roundTrips = 0;
    uint64_t bytes = 0;

    Measure operator+(const Measure& other) const;
    /// Each figure the larger of the two.
    Measure orSlower(const Measure& other) const;
};

Measure since(const Moment& start, const Moment& end = Moment::now());

/// Where the calls that would go to a file server are counted from now on.
void countServerCalls(test::ServerCalls& calls);

/// The large project in a home of its own, made when it is not there yet.
class LargeProject {
public:
    explicit LargeProject(os::SystemCalls& calls = os::SystemCalls::native());

    os::FileSystem& files() { return files_; }
    /// The folders of the projects that the tasks use, made here or when first needed.
    std::vector<std::string> projectFolders() const;

private:
    os::FileSystem files_;
};

struct BenchTask {
    const char* name;
    Measure (*run)(os::FileSystem& files);
    int budgetMilliseconds;
    /// Where the project folder lies on a file server; of back-up and restore, per file in the folder.
    int budgetRoundTrips;
    bool isBudgetPerFile = false;
};

std::span<const BenchTask> benchTasks();

/// The peak of the process's memory since the last reset, in MB.
double peakMemory();
/// The peak of the whole run in MB, kept across the resets that single tasks make: `reached` folds in the
/// peak so far, to be called before each reset and at the end.
double wholePeak(double reached);

} // namespace korlith
