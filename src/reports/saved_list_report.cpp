#include "reports/saved_list_report.h"

#include "core/work_tables.h"
#include "database/csv.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "reports/spreadsheet_export.h"

namespace korlith::reports {
namespace {

size_t fill(const Database& db, const table::Table& pickList, const std::vector<CsvRow>& lines,
            ListRevisions option) {
    pickList.clear();
    size_t kept = 0;
    const table::WriteLock lock(pickList);
    for (const CsvRow& line : lines) {
        const RevisionKey listed(DocumentKey(upper(line[0]), upper(line[1])),
                                 POPIS::REVNO.padded(upper(line[2])));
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

size_t loadSavedList(const Session& session, const table::Table& pickList, const std::string& path,
                     ListRevisions option) {
    if (!session.files.fileExists(path))
        throw Refusal("Unable to find the saved list:\r\n" + path, "No File");
    std::string bytes;
    try {
        bytes = session.files.read(path);
    } catch (const Error& failure) {
        throw Refusal("Unable to read the saved list:\r\n" + path + "\r\n" + failure.what(), "Problem");
    }
    const std::vector<CsvRow> lines = readCsv(bytes);
    // A list that would lose lines for want of their columns is not shown shorter than it is.
    if (bytes.find('\0') != std::string::npos ||
        std::ranges::any_of(lines, [](const CsvRow& line) { return line.values.size() < 3; }))
        throw Refusal("The file is not a saved list of documents:\r\n" + path, "Problem");

    const Database& db = session.db();
    const size_t kept = fill(db, pickList, lines, option);
    pickList.addOrder(savedListOrder);
    return kept;
}

table::Table savedListExport(const Session& session, const table::Table& pickList) {
    const Database& db = session.db();
    const table::Table exported = createExportTable(session);
    for (const table::Cursor& row : pickList.rows(savedListOrder)) {
        const RevisionKey revision(row);
        addExportRow(db, exported, revision, getDateRecdByDocNo(db, row[POPIS::DRGNO]),
                     getDrgReseByDrgNo(db, revision), getDrgReteByDrgNo(db, revision));
    }
    return exported;
}

} // namespace korlith::reports
