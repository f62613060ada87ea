#pragma once

#include "core/configuration.h"
#include "platform/forms/grid.h"

namespace korlith {

/// Where a grid keeps its users' column widths: SETTINGS.DBF in the program folder.
forms::WidthStore gridWidths(const Session& session);
/// The same over the given store. A width is kept right-aligned in 10 characters.
forms::WidthStore gridWidths(const RememberedSettings& settings);

} // namespace korlith
