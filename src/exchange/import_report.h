#pragma once

#include "core/session.h"
#include "platform/report/job.h"

namespace korlith::exchange {

/// The result of an import: the layout IMPTTRAN over every row of TMPIMPT, those handled one by one included,
/// with the look-up ACC_REJ that names a row's outcome.
report::Job importReportJob(const Session& session);

} // namespace korlith::exchange
