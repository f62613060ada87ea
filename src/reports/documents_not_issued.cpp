/*
 * Finds the revisions with no issue line, or with none dated by the due date, and stores them in
 * TMPIV. Each revision is judged from its own issue lines: in the first mode a single line drops
 * it, in the second a single line dated in time does.
 */
#include "reports/documents_not_issued.h"

#include "core/work_tables.h"
#include "reports/document_distribution.h"
#include "reports/working_days.h"

namespace korlith::reports {

std::optional<size_t> extractNotIssued(const Session& session, const NotIssuedRun& run,
                                       const Progress& progress) {
    const Database& db = session.db();
    createWorkTable(session, "TMPIS", POPIS::structure(), {TMPIS_DIST::TMPIS});
    const table::Table revisions = createWorkTable(session, "TMPIV", POPIV::structure(), {TMPIV_LATE::TMPIV});
    const table::Table issues = db.popis();
    const Date today = session.clock.today();
    const std::string& inhibitDays = session.project.inhibitDays;

    RevisionKeeper kept(revisions, run.justCurrent);
    const bool finished = scanRevisions(db, run.filters, progress, [&](const table::Record& revision) {
        const Date due = getDate(revision[POPIV::DATERECD], run.noDays, inhibitDays);
        bool anyLine = false;
        Date first;
        for (const table::Cursor& line : issues.rows(POPIS::POPIS, revision[POPIV::DRGNO])) {
            if (run.notIssued)
                return;
            const Date issued = line[POPIS::ISSUDATE];
            // An issue line without a date counts as issued in time.
            if (issued <= due)
                return;
            // Keeps the earliest date: with day 10 due, lines of day 14 and day 12 leave 12.
            if (!anyLine || issued < first)
                first = issued;
            anyLine = true;
        }
        // Without any line a revision is late only after the due date; on that day itself it is
        // not yet reported.
        if (!anyLine && !run.notIssued && !(today > due))
            return;
        table::Row row(revision);
        row.set(POPIV::RETEDATE, first);
        kept.keep(row);
    });
    kept.finish();
    if (!finished)
        return std::nullopt;
    return revisions.rowCount();
}

} // namespace korlith::reports
