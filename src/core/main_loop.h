#pragma once

#include "core/session.h"

namespace korlith {

/// Lets the user pick a project, makes sure that its database can be used, and runs its main menu; then
/// starts over. Returns never: leaving the project list ends the program.
[[noreturn]] void runMainLoop(Session& session);

} // namespace korlith
