#pragma once

#include "core/session.h"
#include "platform/report/job.h"

// The distribution details' private copy of one revision's issue lines: TMPIS2 in the layout of POPIS, oldest
// issue first, then by recipient. Deletions and the issued mark are written straight to the project's tables.

namespace korlith::documents {

inline constexpr table::Order byIssueDate{"TMPIS2", "DRGNO+DTOS(ISSUDATE)+NAMEREF"};

/// Makes TMPIS2 anew and copies into it every issue line of the revision with that receipt number.
table::Table createDistributionList(const Session& session, std::string_view drgNo);

/// Deletes the issue line, if it is still there. Its transmittal and the revision's issued mark stay as they
/// are.
void deleteIssueLine(const Database& db, const table::Record& line);
/// Sets or clears the issued mark of the revision with that receipt number; cleared, it awaits issue again.
/// A Refusal when the revision has been deleted meanwhile.
void setRevisionIssued(const Database& db, std::string_view drgNo, bool issued);
/// Stores the document's title. A Refusal when the document has been deleted meanwhile.
void setDocumentTitle(const Database& db, const DocumentKey& document, std::string_view title);

/// The layout PRNRDIST over the list, from its first line, for the revision `revision` (a row of POPIV).
report::Job distributionReport(const Session& session, const table::Table& list,
                               const table::Record& revision);

} // namespace korlith::documents
