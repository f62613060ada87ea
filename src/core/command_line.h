#pragma once

#include "core/installation.h"

#include <optional>
#include <string>
#include <vector>

namespace korlith {

/// What the command line sets: the project-list folder ("-P") or the lock folder ("-X").
struct CommandLine {
    std::optional<std::string> docLocation;
    std::optional<std::string> lockDir;
};

/// The arguments joined with blanks; only one switch counts, and all behind it is its folder.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

/// Puts the switches into the installation. A copy with a lock folder of its own gets a temp folder of its
/// own too, named after the lock folder, so that copies side by side keep apart their work tables.
void applyCommandLine(Installation& installation, const CommandLine& commandLine);

} // namespace korlith
