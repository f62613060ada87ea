/*
 * Keeps the details screen's work tables in step with the stored rows of POPTR and POPIS. After
 * prepareDetails has filled the copies, a change goes to the stored rows first, under a write
 * lock, and reaches the copy once that lock is released. Each function that writes stored rows
 * calls recoverIssueRun before it takes the lock, and finds the stored row by its key.
 */
#include "transmittals/transmittal_details.h"

#include "core/work_tables.h"
#include "database/issue_journal.h"
#include "platform/table/table.h"

namespace korlith::transmittals {

DetailsTables prepareDetails(const Session& session, table::Cursor& transmittal, const Progress& progress) {
    if (!transmittal.reread())
        throw Refusal(transmittalGone, "Error");
    DetailsTables tables{
        .copy = createWorkTable(session, "TMPIS", POPTR::structure()),
        .header = createWorkTable(session, "TMPIS1", POPTR::structure(), {detailsHeaderOrder}),
        .lines = createWorkTable(session, "TMPIS2", POPIS::structure(), {detailsLinesOrder}),
    };
    tables.copy.append(transmittal);
    // Fields not set here, such as NOTES, stay blank in this copy; tables.copy has the whole row.
    table::Row header = tables.header.blankRow();
    header.set(POPTR::NAMEREF, transmittal[POPTR::NAMEREF])
        .set(POPTR::ISSUDATE, transmittal[POPTR::ISSUDATE]);
    header.set(POPTR::ISSUREF, transmittal[POPTR::ISSUREF]).set(POPTR::MCINO, transmittal[POPTR::MCINO]);
    header.set(POPTR::COMMENT, transmittal[POPTR::COMMENT]);
    tables.header.append(header);
    for (const table::Cursor& line : session.db().popis().rows(POPIS::POPIS1, transmittal[POPTR::ISSUREF])) {
        progress("Preparing Transmittal - Document:" + line[POPIS::DRGNO]);
        tables.lines.append(line);
    }
    return tables;
}

void changeIssueDate(const Database& db, std::string_view issuRef, table::Cursor& header, Date issuDate) {
    const std::string serial = runningNumber(issuRef);
    recoverIssueRun(db);
    {
        // Both tables are locked together and the transmittal is looked up inside the lock, so a
        // refusal comes before any row is written.
        const table::WriteLock lock({db.popis(), db.poptr()});
        table::Cursor transmittal = db.poptr().find(POPTR::POPTR, serial);
        if (!transmittal)
            throw Refusal(transmittalGone, "Error");
        if (transmittal[POPTR::ISSUDATE] != issuDate)
            transmittal.set(POPTR::ISSUDATE, issuDate);
        table::Cursor line = db.popis().cursor(POPIS::POPIS1);
        line.setScope(serial);
        // The date is no part of the POPIS1 key, so changing it does not move a line during this
        // walk.
        for (bool more = line.first(); more; more = line.next()) {
            if (line[POPIS::ISSUDATE] != issuDate)
                line.set(POPIS::ISSUDATE, issuDate);
        }
    }
    header.set(POPTR::ISSUDATE, issuDate);
}

table::Cursor findLine(const Database& db, std::string_view issuRef, std::string_view drgNo,
                       std::string_view nameRef) {
    table::Cursor line = db.popis().cursor(POPIS::POPIS1);
    // The parts must stand in the key order of POPIS1: serial, receipt number, recipient.
    line.seekExact(runningNumber(issuRef) + runningNumber(drgNo) + companyRef(nameRef));
    return line;
}

bool changeLine(const Database& db, std::string_view issuRef, std::string_view nameRef, table::Cursor& line,
                const std::function<void(table::Row&)>& change) {
    // With no current line there is nothing to change and nothing to report as gone, hence true.
    if (!line.onRow())
        return true;
    bool stored = false;
    recoverIssueRun(db);
    {
        const table::WriteLock lock(db.popis());
        if (table::Cursor original = findLine(db, issuRef, line[POPIS::DRGNO], nameRef)) {
            // The change runs twice, here and on the copy, so it must give the same result both
            // times.
            original.update(change);
            stored = true;
        }
    }
    if (!stored) {
        line.remove();
        return false;
    }
    line.update(change);
    return true;
}

bool deleteLine(const Database& db, std::string_view issuRef, std::string_view nameRef, table::Cursor& line) {
    if (!line.onRow())
        return true;
    bool stored = false;
    recoverIssueRun(db);
    {
        const table::WriteLock lock(db.popis());
        if (table::Cursor original = findLine(db, issuRef, line[POPIS::DRGNO], nameRef)) {
            original.remove();
            stored = true;
        }
    }
    line.remove();
    line.next();
    return stored;
}

} // namespace korlith::transmittals
