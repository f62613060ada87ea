/*
 * Turns a saved list file into a work table of revisions, and that table into rows for the
 * spreadsheet export. Loading opens the file, looks up each line's revision in the database and
 * appends what it finds, then sets the report order. The export walks that order, so a pick list
 * has to be loaded before it is exported.
 */
#include "reports/saved_list_report.h"

#include "core/work_tables.h"
#include "database/csv.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "reports/spreadsheet_export.h"

namespace korlith::reports {
namespace {

size_t fill(const Database& db, const table::Table& pickList, CsvFile& file, ListRevisions option) {
    pickList.clear();
    size_t kept = 0;
    const table::WriteLock lock(pickList);
    CsvRow line;
    while (file.next(line)) {
        // Keys are put in upper case and the revision padded to its field width.
        const RevisionKey listed(DocumentKey(upper(line[0]), upper(line[1])),
                                 POPIS::REVNO.padded(upper(line[2])));
        // Current ignores the listed revision and goes through the document's latest receipt
        // number. If a list has one document at A and at B, and C is current, both lines give a
        // row for C.
        const table::Cursor revision = option == ListRevisions::AsSaved
                                           ? findRevision(db, listed)
                                           : findReceipt(db, getLDocNoByDrgNo(db, listed.document()));
        if (!revision.onRow())
            continue;
        table::Row row(pickList.structure());
        row.set(POPIS::MADEBY, revision[POPIV::MADEBY])
            .set(POPIS::CLIENTDRG, revision[POPIV::CLIENTDRG])
            .set(POPIS::REVNO, revision[POPIV::REVNO])
            .set(POPIS::DRGNO, revision[POPIV::DRGNO])
            .set(POPIS::DRGRESE, revision[POPIV::DRGRESE]);
        pickList.append(row);
        ++kept;
    }
    return kept;
}

} // namespace

table::Table createSavedListTable(const Session& session) {
    return createWorkTable(session, "TMPIS1", POPIS::structure(), {TMPIS1});
}

SavedListLoaded loadSavedList(const Session& session, const table::Table& pickList, const std::string& path,
                              ListRevisions option) {
    if (!session.files.fileExists(path))
        throw Refusal("Unable to find the saved list:\r\n" + path, "No File");
    // Held as an optional so that only the opening stands inside the try: an error while filling
    // is not reported as an unreadable list.
    std::optional<CsvFile> file;
    try {
        file.emplace(session.files, path);
    } catch (const Error& failure) {
        throw Refusal("Unable to read the saved list:\r\n" + path + "\r\n" + failure.what(), "Problem");
    }
    SavedListLoaded loaded;
    loaded.kept = fill(session.db(), pickList, *file, option);
    // Asked for after fill has read the file to its end, so that it covers all the lines.
    loaded.brokenLines = file->brokenLinesMessage();
    pickList.addOrder(savedListOrder);
    return loaded;
}

table::Table savedListExport(const Session& session, const table::Table& pickList) {
    const Database& db = session.db();
    const table::Table exported = createExportTable(session);
    for (const table::Cursor& row : pickList.rows(savedListOrder)) {
        const RevisionKey revision(row);
        // Date, reason and status are looked up at export time; the reason stored in the pick list
        // is not used.
        addExportRow(db, exported, revision, getDateRecdByDocNo(db, row[POPIS::DRGNO]),
                     getDrgReseByDrgNo(db, revision), getDrgReteByDrgNo(db, revision));
    }
    return exported;
}

} // namespace korlith::reports
