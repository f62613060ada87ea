#include "support/recording_opener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace korlith::test {

RecordingOpener::RecordingOpener(const os::FileSystem& files) : record_(files.hostPath("C:\\SEEN.TXT")) {
    const std::string script = files.hostPath("C:\\opener.sh");
    // Each argument ends in a NUL, so that any name, and no argument at all, reads back as it was given. The
    // record is renamed into place whole, so a reader never sees half of it.
    std::ofstream(script) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > \"" +
                                 record_ + ".part\"\nmv \"" + record_ + ".part\" \"" + record_ + "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ::setenv("KORLITH_OPENER", script.c_str(), 1);
}

RecordingOpener::~RecordingOpener() {
    ::unsetenv("KORLITH_OPENER");
}

std::vector<std::string> RecordingOpener::arguments() const {
    for (int tries = 0; tries < 200 && !ran(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream file(record_, std::ios::binary);
    const std::string recorded{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::string> arguments;
    for (size_t start = 0, end; (end = recorded.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(recorded.substr(start, end - start));
    return arguments;
}

bool RecordingOpener::ran() const {
    return std::filesystem::exists(record_);
}

} // namespace korlith::test
