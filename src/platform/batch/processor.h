#pragma once

#include "platform/os/file_system.h"

#include <string>
#include <string_view>

namespace korlith::batch {

/// Where a batch file talks to the user.
class Console {
public:
    virtual ~Console() = default;

    /// Lines end in a line feed. While a program runs silently this is given an empty text several times a
    /// second, so that a window stays alive.
    virtual void write(std::string_view text) = 0;
    virtual void waitForKey() = 0;
};

/// Runs a batch file and answers whether every line of it succeeded. The first that fails, or whose program
/// ends with a status other than 0, ends the run: the reason is shown and a key is awaited.
///
/// The commands are ECHO, PAUSE, REM, CD, a drive ("C:") and COPY, which replaces its destination only with a
/// whole file. Any other line names a program, which is started without a shell, or another batch file, in
/// which %1 to %9 stand for its arguments. The caller's current folder does not change.
bool runBatchFile(const os::FileSystem& files, const std::string& path, Console& console);

} // namespace korlith::batch
