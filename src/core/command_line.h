#pragma once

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

} // namespace korlith
