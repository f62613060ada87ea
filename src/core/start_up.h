#pragma once

#include "core/session.h"

namespace korlith {

/// The files that start-up writes out of the program: "VELZIP", "UPDATER".
using Resources = std::function<std::string(std::string_view name)>;

/// Takes the single-instance lock and gets the installation ready for the main loop. Ends the program when
/// another copy holds the lock, or when it hands over to the updater.
void startUp(Session& session, const std::vector<std::string>& arguments, const Resources& resources);

} // namespace korlith
