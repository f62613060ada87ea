#pragma once

#include "core/session.h"

namespace korlith {

/// The project's non-working weekdays as "SAT,SUN,"; that when the row is blank or missing.
std::string loadInhibitDays(const Database& db);

/// A project number as it is shown: without trailing blanks, and without the "_" that filled a shorter
/// number up to 10 characters when its folder was named (the number is stored as it is, for files that are
/// named after it).
std::string shownProjectNumber(std::string_view number);

/// Loads the project's header and settings rows into `project`. `header` is the header row to take, when
/// the caller stands on one; else the first row of POPPJ. The passwords are opened with the installation's
/// key; one that cannot be opened reads as empty.
void loadProjectSettings(const Database& db, const Installation& installation, Project& project,
                         const table::Record* header = nullptr);
/// The same for the session's project, and the whole program takes the project's date order.
void loadProjectSettings(Session& session, const table::Record* header = nullptr);

/// Whether the project asks for the back-up warning and its last back-up, read in the project's date
/// order, is unknown or more than a week before `today`.
bool isBackupOverdue(const Database& db, const Project& project, Date today);
inline bool isBackupOverdue(const Session& session) {
    return isBackupOverdue(session.db(), session.project, session.clock.today());
}

} // namespace korlith
