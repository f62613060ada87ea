#pragma once

#include "core/session.h"
#include "platform/report/job.h"

// The printed print-shop request, the layout COPYSHOP.

namespace korlith::transmittals {

/// The run of COPYSHOP over the temp folder's totals TMPIS3 for the request in hand (`task.lpoNo`,
/// `task.lpoRef`, `task.copyShopTransList`). It lets go of the totals when it has gone.
report::Job printShopJob(const Session& session);

} // namespace korlith::transmittals
