#pragma once

#include "core/session.h"
#include "platform/report/job.h"

namespace korlith::issue {

/// The layout ISSUOUTS over the ticked rows of the pick list, in its order, headed by `title`.
report::Job pickListReport(const Session& session, const table::Table& pickList, std::string_view title);

} // namespace korlith::issue
