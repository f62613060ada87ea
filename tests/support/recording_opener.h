#pragma once

#include "platform/os/file_system.h"

#include <string>
#include <vector>

namespace korlith::test {

/// Stands in for the desktop's opener of files and pages while it lives: KORLITH_OPENER names a script in the
/// home that records the arguments it is run with, and runs nothing else.
class RecordingOpener {
public:
    explicit RecordingOpener(const os::FileSystem& files);
    RecordingOpener(const RecordingOpener&) = delete;
    ~RecordingOpener();

    /// The arguments the opener was last run with, once it has been, waiting a few seconds for its process;
    /// none when it did not run.
    std::vector<std::string> arguments() const;
    /// Whether the opener has run by now, without waiting for it.
    bool ran() const;

private:
    std::string record_;
};

} // namespace korlith::test
