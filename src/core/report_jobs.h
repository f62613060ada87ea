#pragma once

#include "core/session.h"
#include "platform/report/job.h"

namespace korlith {

/// The installation's layouts, in the program folder.
std::string layoutFolder(const Session& session);

/// A run of the installation's layout of that name over `rows`, with the project's variables and the
/// shared look-ups (docs/layouts.md lists them). When the project's folder holds the layout
/// `projectLayout`, that one runs instead.
report::Job reportJob(const Session& session, std::string_view layout, table::Cursor rows,
                      std::string_view projectLayout = {});

} // namespace korlith
