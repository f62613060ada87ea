#pragma once

#include "core/session.h"

namespace korlith {

/// The files that start-up writes out of the program: "VELZIP", "UPDATER".
using Resources = std::function<std::string(std::string_view name)>;

/// Takes the single-instance lock and gets the installation ready for the main loop. Ends the program when
/// another copy holds the lock, or when it hands over to the updater.
void startUp(Session& session, const std::vector<std::string>& arguments, const Resources& resources);

/// Start-up, then the main loop over projects until the program ends; the program's exit status. A failure
/// that no form met, in start-up's own steps or between projects, is shown as every unexpected error is.
int runSystem(Session& session, const std::vector<std::string>& arguments, const Resources& resources);

} // namespace korlith
