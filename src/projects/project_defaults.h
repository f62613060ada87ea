#pragma once

#include "core/session.h"

namespace korlith::projects {

/// Writes the defaults for new projects into the program folder, each a complete copy of a table of the open
/// project or left as it was: POPNM.DBF with every company but the own organisation, POPPJ.DBF and POPPM.DBF
/// with every row. Rows marked deleted are left out. An Error, naming each copy that failed, when any did;
/// the others are written all the same.
void saveProjectDefaults(const Session& session);

} // namespace korlith::projects
