#include "exchange/import_report.h"

#include "core/report_jobs.h"
#include "exchange/transmittal_import.h"

namespace korlith::exchange {

report::Job importReportJob(const Session& session) {
    // Rows handled one by one are marked deleted; the report shows them with the rest.
    table::Cursor rows = importTable(session).cursor(TMPIMPT::TMPIMPT);
    rows.showDeleted(true);
    report::Job job = reportJob(session, "IMPTTRAN", rows);
    job.lookUps["ACC_REJ"] = [](std::span<const table::Value> arguments) -> table::Value {
        return accRej(arguments.empty() ? "" : std::get<std::string>(arguments[0]));
    };
    return job;
}

} // namespace korlith::exchange
