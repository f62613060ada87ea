#include "support/print_spooler.h"

#include "support/pdf_reader.h"

#include <cstring>
#include <cups/cups.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace korlith::test {
namespace {

/// libcups reads its server once a thread; this makes it read the variable again.
void useSpooler(const std::string& socket) {
    setenv("CUPS_SERVER", socket.c_str(), 1);
    cupsSetServer(nullptr);
}

/// Where KORLITH_PICTURES names a folder, the jobs are kept there too, named after the test.
void keepJob(const std::string& path, size_t number) {
    const char* pictures = std::getenv("KORLITH_PICTURES");
    if (!pictures || !*pictures)
        return;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path kept = std::filesystem::path(pictures) / "printed" /
                                       (std::string(test->name()) + " " + std::to_string(number) + ".pdf");
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing);
}

} // namespace

void useNoPrinters() {
    // An empty home and settings folder of its own keep the user's and the machine's printer settings away,
    // and a system bus that is not there the printers that the network announces.
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / ("korlith-no-printers-" + std::to_string(getuid()));
    std::filesystem::create_directories(settings);
    std::vector<std::string> inherited;
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).starts_with("CUPS_"))
            inherited.emplace_back(*variable, std::strchr(*variable, '='));
    for (const std::string& name : inherited)
        unsetenv(name.c_str());
    setenv("HOME", settings.c_str(), 1);
    setenv("CUPS_SERVERROOT", settings.c_str(), 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (settings / "no-bus").string()).c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    useSpooler((settings / "no-spooler").string());
}

PrintSpooler::PrintSpooler(const std::vector<std::string>& queues) : peer_("print_spooler.py", queues) {
    useSpooler(peer_.hostAndPort());
}

PrintSpooler::~PrintSpooler() {
    try {
        peer_.call("stop");
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "The print spooler did not stop: " << failure.what();
    }
    useNoPrinters();
}

std::vector<PrintedJob> PrintSpooler::jobs(int count) {
    std::vector<PrintedJob> jobs;
    for (const Peer::Words& row : peer_.call("jobs", {std::to_string(count)})) {
        jobs.push_back({row[0], pdfPages(row[1])});
        keepJob(row[1], jobs.size());
    }
    return jobs;
}

void PrintSpooler::remove(const std::string& queue) {
    peer_.call("remove", {queue});
}

} // namespace korlith::test
