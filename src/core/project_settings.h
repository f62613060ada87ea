#pragma once

#include "core/session.h"

namespace korlith {

/// The project's non-working weekdays as "SAT,SUN,"; that when the row is blank or missing.
std::string loadInhibitDays(const Database& db);

/// Loads the project's header and settings rows into `session.project`, and puts the whole program in the
/// project's date order. `header` is the header row to take, when the caller stands on one; else the
/// first row of POPPJ. The passwords are opened; one that cannot be opened reads as empty.
void loadProjectSettings(Session& session, const table::Record* header = nullptr);
/// Whether the project asks for the back-up warning and its last back-up is unknown or over a week old.
bool isBackupOverdue(const Session& session);

} // namespace korlith
