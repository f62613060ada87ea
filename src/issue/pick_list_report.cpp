/*
 * Builds a report job over a filtered cursor, so unticked rows are passed over as the report reads
 * and the pick list itself stays unchanged.
 */
#include "issue/pick_list_report.h"

#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "database/document_lookups.h"

namespace korlith::issue {

report::Job pickListReport(const Session& session, const table::Table& pickList, std::string_view title) {
    table::Cursor ticked = pickList.cursor(TMPIS1);
    ticked.setFilter([](const table::Record& row) { return row[POPIS::FLAG]; });
    report::Job job = reportJob(session, "ISSUOUTS", ticked);
    job.variables["TITLE"] = std::string(title);
    const Database& db = session.db();
    // Holds the database by reference, so the job must not outlive it.
    job.lookUps["GETTITLEBYDOCNO"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        return getTitleByDocNo(db, report::textArgument(arguments, 0));
    };
    return job;
}

} // namespace korlith::issue
