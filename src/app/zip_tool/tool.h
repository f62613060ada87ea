#pragma once

#include "platform/os/system_calls.h"

#include <span>

namespace korlith::zip_tool {

/// The zip tool's work on its arguments, every call on a file passing `calls`: adds a folder to an archive
/// (`-a ARCHIVE FOLDER`) or extracts one (`-e -p ARCHIVE FOLDER`), telling what it did on standard output and
/// what failed on standard error. Answers the exit status: 0 done, 1 failed, 2 misused.
int runZipTool(os::SystemCalls& calls, std::span<char*> arguments);

} // namespace korlith::zip_tool
