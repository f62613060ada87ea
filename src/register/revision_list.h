#pragma once

#include "core/session.h"

// TMPIV: the revisions screen's private copy of one document's revisions, in the layout of POPIV. Every
// change is written to POPIV and then copied here, row by row, so the list need not be built again.

namespace korlith::documents {

/// The document, then newest received first, then the highest receipt number, then the revision.
inline constexpr table::Order TMPIV{"TMPIV", "MADEBY+CLIENTDRG+NEWESTFIRST(DTOS(DATERECD),DRGNO)+REVNO"};

/// Makes TMPIV empty, in place of any list left before, and answers it.
table::Table createRevisionList(const Session& session);
/// Copies every revision of the document into the list.
void fillRevisionList(const Database& db, const table::Table& list, const DocumentKey& document);
/// Brings the list's row of that receipt into step with POPIV: rewritten, added, or removed when the
/// revision is gone. Answers a cursor, in order TMPIV, on the row or off the rows.
table::Cursor syncListRow(const Database& db, const table::Table& list, std::string_view drgNo);

} // namespace korlith::documents
