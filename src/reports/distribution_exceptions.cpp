/*
 * Copies into TMPIV the filtered revisions for which one recipient has no issue line. The scan
 * hands each revision to a row of tests that drops it at the first one it fails, and a second
 * callback supplies the progress text. When the user stops the scan the count is withheld, though
 * rows already appended stay in the table.
 */
#include "reports/distribution_exceptions.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"

namespace korlith::reports {

std::optional<size_t> extractExceptions(const Session& session, const ExceptionsRun& run,
                                        const Progress& progress) {
    const Database& db = session.db();
    const table::Table reported =
        createWorkTable(session, "TMPIV", POPIV::structure(), {TMPIV_EXCEPT::TMPIV});
    const table::Table issues = db.popis();
    // A company's own documents are not expected to be sent back to it, unless they are asked for.
    const bool ownDocumentsToo = companyRef(upper(trim(run.filters.madeBy))) == run.recipient;
    const auto passedOver = [&](const table::Record& revision) {
        return !ownDocumentsToo && revision.view(POPIV::MADEBY) == run.recipient;
    };
    // The recipient's own revisions leave the progress line as it stood.
    std::string shown = "Compiling Data...";
    const RevisionText text = [&](const table::Record& revision) {
        if (!passedOver(revision))
            shown = "Compiling Data: " + trimRight(revision[POPIV::CLIENTDRG]);
        return shown;
    };
    const bool finished = scanRevisions(
        db, run.filters, progress,
        [&](const table::Record& revision) {
            if (passedOver(revision))
                return;
            const RevisionKey key(revision);
            // The recipient is joined straight onto the revision key, so it has to come at its
            // full 8 characters to match the stored key.
            if (issues.find(POPIS::POPIS5, key.key() + run.recipient))
                return;
            // If revisions A and B were both never sent and B is the latest, only B is reported.
            if (run.currentOnly && revision.view(POPIV::REVNO) != getLRevByDrgNo(db, key.document()))
                return;
            if (!passesTextFilters(db, run.filters, key.document()))
                return;
            reported.append(revision);
        },
        text);
    if (!finished)
        return std::nullopt;
    return reported.rowCount();
}

} // namespace korlith::reports
