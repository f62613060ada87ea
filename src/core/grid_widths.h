#pragma once

#include "core/session.h"
#include "platform/forms/grid.h"

namespace korlith {

/// Where a grid keeps its users' column widths: SETTINGS.DBF in the program folder.
forms::WidthStore gridWidths(const Session& session);

} // namespace korlith
