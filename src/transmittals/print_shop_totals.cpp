/*
 * Sums the copies that a set of transmittals asks for. collectIssueLines copies their lines into
 * TMPIS2, and buildTotals passes the full-size and the reduced copies of each line to count, which
 * keeps the rows of TMPIS3. Blind reasons are left out in both steps, because buildTotals can also
 * be given lines that have not been through collectIssueLines.
 */
#include "transmittals/print_shop_totals.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"

namespace korlith::transmittals {

namespace {

/// Room for the copies of every line a project could hold; the issue lines' own four digits overflow at
/// 9999.
constexpr table::NumberField totalCopies{"FSCOPIES", 9};
/// MADEBY, CLIENTDRG and REVNO of a total row, before its size.
const std::string totalRowKey(41, '\xFF');

/// Adds `copies` of the line's revision in `size` to its revision row and to the size's total row.
void count(table::Table& totals, const table::Record& line, std::string_view size, int64_t copies) {
    // Two rows change for one count: 2 copies in A1 add 2 to the revision's A1 row and 2 to the A1
    // total row. The total of a size thus stays the sum of its revision rows.
    const std::string revisionKey = RevisionKey(line).key() + paddedCode(size);
    table::Cursor revision = totals.cursor(TMPIS3);
    if (revision.seekExact(revisionKey)) {
        revision.set(totalCopies, revision[totalCopies] + copies);
    } else {
        table::Row added(totals.structure());
        added.takeFrom(line);
        // Has to follow takeFrom, which brings in the values of the issue line; for reduced copies
        // the size counted is the one from SHOTDOWN.
        added.set(POPIS::FULLSIZE, size).set(totalCopies, copies);
        totals.append(added);
    }
    table::Cursor total = totals.cursor(TMPIS3);
    if (total.seekExact(totalRowKey + paddedCode(size))) {
        total.set(totalCopies, total[totalCopies] + copies);
    } else {
        table::Row added(totals.structure());
        // The filler of 8, 30 and 3 bytes makes up the 41 of totalRowKey, so the next search for
        // this size finds the row.
        added.set(POPIS::MADEBY, totalRow)
            .set(POPIS::CLIENTDRG, std::string(30, '\xFF'))
            .set(POPIS::REVNO, std::string(3, '\xFF'))
            .set(POPIS::FULLSIZE, size)
            .set(totalCopies, copies);
        totals.append(added);
    }
}

} // namespace

const table::Structure& totalsStructure() {
    static const table::Structure structure = [] {
        std::vector<table::Field> fields = POPIS::structure().fields();
        // Only the count is widened. The other fields keep their names and places, so an issue
        // line can be taken over as it is.
        for (table::Field& field : fields)
            if (field.name() == POPIS::FSCOPIES.name())
                field = totalCopies;
        return table::Structure(fields, "TMPIS3");
    }();
    return structure;
}

bool isBlindReason(const Database& db, std::string_view drgRese) {
    return getFlagByRef(db, CodeKey(CodeList::Reasons, paddedCode(drgRese)));
}

bool isBlindSize(const Database& db, std::string_view size) {
    return getFlagByRef(db, CodeKey(CodeList::Sizes, paddedCode(size)));
}

table::Table collectIssueLines(const Session& session, const std::vector<std::string>& serials) {
    const Database& db = session.db();
    table::Table lines = createWorkTable(session, "TMPIS2", POPIS::structure());
    for (const std::string& serial : serials)
        for (const table::Cursor& line : db.popis().rows(POPIS::POPIS1, runningNumber(serial)))
            if (!isBlindReason(db, line.view(POPIS::DRGRESE)))
                lines.append(line);
    return lines;
}

table::Table buildTotals(const Session& session, table::Table lines) {
    const Database& db = session.db();
    table::Table totals = createWorkTable(session, "TMPIS3", totalsStructure(), {TMPIS3});
    for (const table::Cursor& line : lines.rows()) {
        if (isBlindReason(db, line.view(POPIS::DRGRESE)))
            continue;
        const std::string fullSize = line[POPIS::FULLSIZE];
        // A line with 1 copy in A1 and 2 reduced to A3 is counted twice, as 1 under A1 and 2 under
        // A3. If both sizes are the same, the two counts meet in one row.
        if (!isBlank(fullSize) && line[POPIS::FSCOPIES] > 0 && !isBlindSize(db, fullSize))
            count(totals, line, fullSize, line[POPIS::FSCOPIES]);
        const std::string shotDown = line[POPIS::SHOTDOWN];
        if (!isBlank(shotDown) && line[POPIS::SDCOPIES] > 0 && !isBlindSize(db, shotDown))
            count(totals, line, shotDown, line[POPIS::SDCOPIES]);
    }
    return totals;
}

bool isTotalRow(const table::Record& row) {
    return row.view(POPIS::MADEBY) == totalRow;
}

} // namespace korlith::transmittals
