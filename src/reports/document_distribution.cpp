#include "reports/document_distribution.h"

#include "core/work_tables.h"
#include "platform/base/text.h"

#include <unordered_map>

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
    const bool everyRecipient = run.listAll || isBlank(run.nameRef);

    // Over a range of documents, the issue lines of each revision scanned are looked up in their order: a
    // few blocks. Otherwise they are read once, in their stored order and in long runs: read revision by
    // revision, issue lines larger than the cache would be read again and again, a block at a time, each
    // read a round trip to a file server. Either way those that may be reported are copied into a work
    // table on this workstation, and only their places are held in memory, by revision.
    const table::Table found = createWorkTable(session, "TMPIS4", POPIS::structure());
    struct Lines {
        /// Issued within the filters, to the company if one is given.
        bool issued = false;
        std::vector<table::RowNumber> found;
    };
    std::unordered_map<std::string, Lines> byRevision;
    const auto take = [&](const table::Cursor& line) {
        if (!passesIssue(line, run.filters))
            return;
        const bool toIt = toCompany(line, run.nameRef);
        if (!toIt && !everyRecipient)
            return;
        Lines& revision = byRevision[line[POPIS::DRGNO]];
        revision.issued = revision.issued || toIt;
        revision.found.push_back(found.append(line));
    };
    const bool narrow = narrowsTheRange(run.filters);
    if (!narrow) {
        const table::ReadBatch batch(db.engine());
        const table::WriteLock writing(found);
        // The progress line is shown now and then: for each of a million lines, it would take longer than
        // the walk.
        size_t read = 0;
        for (const table::Cursor& line : db.popis().rows()) {
            if (read++ % 1024 == 0 && !progress(std::string(line.view(POPIS::MADEBY)) + " " +
                                                std::string(line.view(POPIS::CLIENTDRG))))
                return std::nullopt;
            take(line);
        }
    }

    RevisionKeeper kept(revisions, run.justCurrent);
    const bool finished = scanRevisions(db, run.filters, progress, [&](const table::Record& revision) {
        if (narrow) {
            const table::WriteLock writing(found);
            for (const table::Cursor& line : db.popis().rows(POPIS::POPIS, revision[POPIV::DRGNO]))
                take(line);
        }
        // A revision never issued, or issued only outside the filters, is not listed.
        const auto lines = byRevision.find(revision[POPIV::DRGNO]);
        if (lines != byRevision.end() && lines->second.issued &&
            passesStatus(run.filters, revision.view(POPIV::DRGRETE)))
            kept.keep(table::Row(revision));
    });
    kept.finish();
    if (!finished)
        return std::nullopt;

    size_t count = 0;
    const table::WriteLock writing(lines);
    table::Cursor line = found.cursor();
    for (const table::Cursor& revision : revisions.rows(TMPIV_DIST::TMPIV)) {
        const auto its = byRevision.find(revision[POPIV::DRGNO]);
        if (its == byRevision.end())
            continue;
        // The revision's date received and status as the scan read them, a moment after its lines.
        for (const table::RowNumber number : its->second.found) {
            if (!line.goTo(number))
                continue;
            table::Row copy(line);
            copy.set(POPIS::RETEDATE, revision[POPIV::DATERECD])
                .set(POPIS::DRGRETE, revision[POPIV::DRGRETE]);
            lines.append(copy);
            ++count;
        }
    }
    return count;
}

} // namespace korlith::reports
