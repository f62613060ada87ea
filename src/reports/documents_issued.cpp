/*
 * Gathers the revisions issued to one recipient, then their issue lines, and sets up the report
 * over those lines. Two passes share one line test: the scan needs just the first matching line to
 * offer a revision to the keeper, and the second pass reads the kept revisions back and copies
 * every matching line. The keeper is finished before the second pass reads its table.
 */
#include "reports/documents_issued.h"

#include "core/work_tables.h"
#include "platform/table/engine.h"
#include "reports/report_layouts.h"

namespace korlith::reports {

// Built once, on the first call, as the fields of POPIV with the two sent fields added at the end.
// Later calls return the same object, so references to it stay valid.
const table::Structure& TMPIV_SENT::structure() {
    static const table::Structure structure = [] {
        std::vector<table::Field> fields = POPIV::structure().fields();
        fields.push_back(DATESENT);
        fields.push_back(SENTTRANS);
        return table::Structure(std::move(fields), "TMPIV");
    }();
    return structure;
}

namespace {

/// Whether an issue line goes to the recipient and passes the issue filters.
bool isListed(const table::Record& line, const DocumentsIssuedRun& run) {
    return line.view(POPIS::NAMEREF) == run.nameRef &&
           passesReasonOut(run.filters, line.view(POPIS::DRGRESE)) &&
           betweenDates(line[POPIS::ISSUDATE], run.filters.issuDate, run.filters.toIssuDate);
}

} // namespace

std::optional<size_t> extractDocumentsIssued(const Session& session, const DocumentsIssuedRun& run,
                                             const Progress& progress) {
    // The order of TMPIS uses NEWESTFIRST in its key, so the report keys are registered before a
    // table is created with that order.
    registerReportKeys(session.engine);
    const Database& db = session.db();
    const table::Table revisions =
        createWorkTable(session, "TMPIV", TMPIV_SENT::structure(), {TMPIV_SENT::TMPIV});
    const table::Table lines = createWorkTable(session, "TMPIS", POPIS::structure(), {TMPIS_SENT::TMPIS});
    const table::Table issues = db.popis();

    RevisionKeeper kept(revisions, run.justLatest);
    const bool finished = scanRevisions(db, run.filters, progress, [&](const table::Record& revision) {
        // The revision qualifies at the first of its lines, as they were stored, that is listed.
        std::optional<table::Row> first;
        for (const table::Cursor& line : issues.rows(POPIS::POPIS, revision[POPIV::DRGNO]))
            if (isListed(line, run)) {
                first.emplace(line);
                break;
            }
        if (!first)
            return;
        // These filters come after the search for a line, so a revision never sent to the
        // recipient costs no text filter test.
        if (!passesStatus(run.filters, revision.view(POPIV::DRGRETE)) ||
            !passesTextFilters(db, run.filters, DocumentKey(revision)))
            return;
        table::Row row(TMPIV_SENT::structure());
        // The row is wider than POPIV: the revision fills the shared fields, then the two sent
        // fields are set from the line found.
        row.takeFrom(revision);
        row.set(TMPIV_SENT::DATESENT, (*first)[POPIS::ISSUDATE])
            .set(TMPIV_SENT::SENTTRANS, (*first)[POPIS::MCINO]);
        kept.keep(row);
    });
    kept.finish();
    if (!finished)
        return std::nullopt;

    // Every listed line of each selected revision, not only the one that selected it.
    size_t count = 0;
    for (const table::Cursor& revision : revisions.rows(TMPIV_SENT::TMPIV))
        for (const table::Cursor& line : issues.rows(POPIS::POPIS, revision[POPIV::DRGNO])) {
            if (!isListed(line, run))
                continue;
            table::Row copy(line);
            // The date goes into the copy, not the stored issue line, and before the append,
            // because the TMPIS order sorts on it.
            copy.set(POPIS::RETEDATE, revision[POPIV::DATERECD]);
            lines.append(copy);
            ++count;
        }
    return count;
}

report::Job documentsIssuedJob(const Session& session, const DocumentsIssuedRun& run,
                               const table::Table& lines) {
    report::Job job = filteredReportJob(session, run.filters, "PRNDOCSISSUED",
                                        lines.cursor(TMPIS_SENT::TMPIS), lines.rowCount());
    job.variables["NAMEREF"] = run.nameRef;
    job.variables["JUSTLATEST"] = run.justLatest;
    return job;
}

} // namespace korlith::reports
