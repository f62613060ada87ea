#pragma once

#include "core/session.h"

namespace korlith {

/// What the command line sets: the project-list folder ("-P") or the lock folder ("-X").
struct CommandLine {
    std::optional<std::string> docLocation;
    std::optional<std::string> lockDir;
};

/// The arguments joined with blanks; only one switch counts, and all behind it is its folder.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

/// The files that start-up writes out of the program: "VELZIP", "UPDATER".
using Resources = std::function<std::string(std::string_view name)>;

/// Takes the single-instance lock and gets the installation ready for the main loop. Ends the program when
/// another copy holds the lock, or when it hands over to the updater.
void startUp(Session& session, const std::vector<std::string>& arguments, const Resources& resources);

} // namespace korlith
