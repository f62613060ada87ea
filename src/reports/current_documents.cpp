/*
 * Fills a work table with the received revisions that pass the report's filters. scanRevisions
 * supplies the candidates, the callback drops those that fail, and RevisionKeeper takes the rest.
 * The page builder later opens the same table by name, so a run must come before it.
 */
#include "reports/current_documents.h"

#include "core/work_tables.h"
#include "platform/base/text.h"

namespace korlith::reports {

std::optional<size_t> extractCurrentDocuments(const Session& session, const CurrentDocumentsRun& run,
                                              const Progress& progress) {
    // Comes before the work table, whose order calls NEWESTFIRST.
    registerReportKeys(session.engine);
    const Database& db = session.db();
    const table::Table revisions =
        createWorkTable(session, "TMPIV", POPIV::structure(), {TMPIV_CURRENT::TMPIV});
    const table::Table issues = db.popis();
    // Padded as stored codes are, since the comparison below is exact.
    const std::string reasonOut = paddedCode(run.filters.drgReseOut);

    RevisionKeeper kept(revisions, run.justCurrent);
    const table::WriteLock lock(revisions);
    const bool finished = scanRevisions(db, run.filters, progress, [&](const table::Record& revision) {
        if (!passesTextFilters(db, run.filters, DocumentKey(revision)))
            return;
        if (!isBlank(run.filters.drgReseOut)) {
            // Any issue of the revision with that reason, to anyone on any day, will do.
            bool issued = false;
            for (const table::Cursor& line : issues.rows(POPIS::POPIS, revision[POPIV::DRGNO]))
                if (line.view(POPIS::DRGRESE) == reasonOut) {
                    issued = true;
                    break;
                }
            if (!issued || !passesStatus(run.filters, revision.view(POPIV::DRGRETE)))
                return;
        }
        kept.keep(table::Row(revision));
    });
    // Called even when the user stopped the scan; the count is then dropped.
    const size_t count = kept.finish();
    if (!finished)
        return std::nullopt;
    return count;
}

} // namespace korlith::reports
