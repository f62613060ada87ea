#include "reports/document_distribution.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"

namespace korlith::reports {
namespace {

/// The "from us" reason and the "Issued" dates, which both passes apply to every line.
bool passesIssue(const table::Record& line, const ReportFilters& filters) {
    return passesReasonOut(filters, line.view(POPIS::DRGRESE)) &&
           betweenDates(line[POPIS::ISSUDATE], filters.issuDate, filters.toIssuDate);
}

bool toCompany(const table::Record& line, std::string_view nameRef) {
    return isBlank(nameRef) || line.view(POPIS::NAMEREF) == nameRef;
}

} // namespace

std::optional<size_t> extractDistribution(const Session& session, const DistributionRun& run,
                                          const Progress& progress) {
    const Database& db = session.db();
    const table::Table lines = createWorkTable(session, "TMPIS", POPIS::structure(), {TMPIS_DIST::TMPIS});
    const table::Table revisions = createWorkTable(session, "TMPIV", POPIV::structure(), {TMPIV_DIST::TMPIV});
    const table::Table issues = db.popis();

    RevisionKeeper kept(revisions, run.justCurrent);
    const bool finished = scanRevisions(db, run.filters, progress, [&](const table::Record& revision) {
        // A revision never issued, or issued only outside the filters, is not listed.
        bool issued = false;
        for (const table::Cursor& line : issues.rows(POPIS::POPIS, revision[POPIV::DRGNO]))
            if (passesIssue(line, run.filters) && toCompany(line, run.nameRef)) {
                issued = true;
                break;
            }
        if (issued && passesStatus(run.filters, revision.view(POPIV::DRGRETE)))
            kept.keep(table::Row(revision));
    });
    kept.finish();
    if (!finished)
        return std::nullopt;

    const bool everyRecipient = run.listAll || isBlank(run.nameRef);
    size_t count = 0;
    // The lines are written in one go, and the project's tables read in one batch.
    const table::ReadBatch batch(db.engine());
    const table::WriteLock writing(lines);
    for (const table::Cursor& revision : revisions.rows(TMPIV_DIST::TMPIV)) {
        // The revision as it stands now, which another workstation may have changed since the scan; looked
        // up once for all of its lines.
        std::optional<table::Cursor> received;
        for (const table::Cursor& line : issues.rows(POPIS::POPIS, revision[POPIV::DRGNO])) {
            if (!passesIssue(line, run.filters) || !(everyRecipient || toCompany(line, run.nameRef)))
                continue;
            if (!received)
                received = findReceipt(db, revision[POPIV::DRGNO]);
            const table::Record& now = *received ? static_cast<const table::Record&>(*received) : revision;
            table::Row copy(line);
            copy.set(POPIS::RETEDATE, now[POPIV::DATERECD]).set(POPIS::DRGRETE, now[POPIV::DRGRETE]);
            lines.append(copy);
            ++count;
        }
    }
    return count;
}

} // namespace korlith::reports
