#pragma once

#include "core/session.h"

namespace korlith::projects {

/// The folder chooser for a Data Path box: it starts at the typed folder when that folder's drive is there.
std::optional<std::string> chooseFolderFrom(Session& session, std::string_view typed);

} // namespace korlith::projects
