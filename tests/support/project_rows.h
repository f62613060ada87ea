#pragma once

#include "database/keys.h"
#include "database/revisions.h"
#include "platform/base/date.h"

#include <string>
#include <string_view>

namespace korlith::test {

/// Puts the document in the project's register under that title and sheet size, as the register would.
inline void addDocumentRow(const Database& db, const DocumentKey& document, std::string_view title,
                           std::string_view size = {}) {
    table::Row row = db.popin().blankRow();
    document.writeTo(row);
    row.set(POPIN::DRGTITLE, title).set(POPIN::DRGSIZE, size);
    db.popin().append(row);
}

/// A revision received on that date for that reason, not yet in the project; the caller may set more.
inline table::Row revisionRow(const Database& db, const RevisionKey& revision, Date received,
                              std::string_view drgRese) {
    table::Row row = db.popiv().blankRow();
    revision.writeTo(row);
    row.set(POPIV::DATERECD, received).set(POPIV::DRGRESE, drgRese);
    return row;
}

/// Receives the revision into the project on that date for that reason; answers its receipt number.
inline std::string receiveRevision(const Database& db, const RevisionKey& revision, Date received,
                                   std::string_view drgRese) {
    return addRevision(db, revisionRow(db, revision, received, drgRese));
}

} // namespace korlith::test
