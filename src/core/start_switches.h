#pragma once

#include "core/installation.h"

#include <optional>
#include <vector>

namespace korlith {

/// What the program's arguments ask for. Only one switch counts: all that follows it is its folder.
struct StartSwitches {
    /// "-P": the folder of the workstation's project list.
    std::optional<std::string> docLocation;
    /// "-X": the folder of the single-instance lock.
    std::optional<std::string> lockDir;
};

/// The arguments are joined with blanks, so that a folder that the shell split is whole again. A folder
/// loses one leading and one closing single quote and ends in "\".
StartSwitches readStartSwitches(const std::vector<std::string>& arguments);

/// Puts the switches into the installation. A copy with a lock folder of its own gets a temp folder of its
/// own too, named after the lock folder, so that copies side by side keep apart their work tables.
void applyStartSwitches(Installation& installation, const StartSwitches& switches);

} // namespace korlith
