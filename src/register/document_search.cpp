#include "register/document_search.h"

#include "platform/base/text.h"

namespace korlith::documents {

namespace {

/// The start of the document key that the originator stands for: nothing for every originator.
std::string originatorKey(std::string_view madeBy) {
    return isBlank(madeBy) ? std::string() : POPIN::MADEBY.padded(upper(trim(madeBy)));
}

bool belongs(const table::Record& row, const std::string& originator) {
    return originator.empty() || row[POPIN::MADEBY] == originator;
}

/// Reads on from where `row` stands while the rows belong to the originator, up to the first match.
bool readOn(table::Cursor& row, table::RowNumber remembered, const DocumentCriteria& criteria,
            const Progress& progress) {
    const std::string originator = originatorKey(criteria.madeBy);
    const table::ReadBatch batch(row.table().engine());
    // The count is told for every 64th document and for the last one read, which is all that the eye can
    // follow: rewriting the message line costs more than reading a document.
    bool stopped = false;
    int read = 0;
    for (; row && belongs(row, originator) && !stopped; ++read, row.next()) {
        if (read % 64 == 0)
            stopped = !progress("Searching..." + padLeft(read, 8));
        if (criteria.matches(row)) {
            progress("Searching..." + padLeft(read, 8));
            return true;
        }
    }
    if (read > 0)
        progress("Searching..." + padLeft(read - 1, 8));
    if (remembered == 0 || !row.goTo(remembered))
        row.first();
    return false;
}

} // namespace

bool findByNumber(table::Cursor& row, std::string_view madeBy, std::string_view number) {
    const std::string originator = originatorKey(madeBy);
    const std::string wanted = trimRight(upper(number));
    table::Cursor found = row;
    found.setOrder(POPIN::POPIN1);
    if (!originator.empty()) {
        if (!found.seek(originator + wanted))
            return false;
    } else {
        const table::ReadBatch batch(row.table().engine());
        for (found.first(); found && !found[POPIN::CLIENTDRG].starts_with(wanted); found.next()) {
        }
        if (!found)
            return false;
    }
    row = found;
    return true;
}

bool DocumentCriteria::matches(const table::Record& document) const {
    const std::string originator = originatorKey(madeBy);
    return belongs(document, originator) && worksOut(numberMatch, trim(number), document[POPIN::CLIENTDRG]) &&
           worksOut(titleMatch, trim(title), document[POPIN::DRGTITLE]);
}

bool searchFromFirst(table::Cursor& row, const DocumentCriteria& criteria, const Progress& progress) {
    const table::RowNumber remembered = row.rowNumber();
    row.setOrder(POPIN::POPIN1);
    const std::string originator = originatorKey(criteria.madeBy);
    if (originator.empty())
        row.first();
    else
        row.seek(originator);
    return readOn(row, remembered, criteria, progress);
}

bool searchFromCurrent(table::Cursor& row, const DocumentCriteria& criteria, const Progress& progress) {
    const table::RowNumber remembered = row.rowNumber();
    row.setOrder(POPIN::POPIN1);
    if (!row)
        row.first();
    else if (criteria.matches(row))
        row.next();
    const std::string originator = originatorKey(criteria.madeBy);
    if (!originator.empty() && !(row && belongs(row, originator)))
        row.seek(originator);
    return readOn(row, remembered, criteria, progress);
}

} // namespace korlith::documents
