#pragma once

#include "core/session.h"

namespace korlith {

/// Loads the project's header and settings rows into `session.project`.
void loadProjectSettings(Session& session);
/// Whether the project asks for the back-up warning and its last back-up is unknown or over a week old.
bool isBackupOverdue(const Session& session);

} // namespace korlith
