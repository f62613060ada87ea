#pragma once

#include "transmittals/print_shop_page.h"

// The print-shop totals TMPIS3 (its order and total rows are in print_shop_page.h): the copies that a request
// asks for, summed afresh from the issue lines of the transmittals that it covers whenever it is shown,
// printed or sent.

namespace korlith::transmittals {

/// The totals' layout: that of POPIS, with a count wide enough for any sum of issue lines.
const table::Structure& totalsStructure();

/// Whether a reason for issue or a size is Blind: no paper copies. A code that is not listed is not.
bool isBlindReason(const Database& db, std::string_view drgRese);
bool isBlindSize(const Database& db, std::string_view size);

/// Makes the temp folder's TMPIS2 anew, empty, and copies into it the lines of each transmittal in
/// `serials`, in that order, less those of a Blind reason. Answers it, open.
table::Table collectIssueLines(const Session& session, const std::vector<std::string>& serials);

/// Makes the temp folder's TMPIS3 anew from `lines`, rows of the POPIS layout: the full-size and the
/// reduced copies of each line counted under their sizes, per revision and in all. Counts of 0 and below
/// (the original is sent), blank and Blind sizes and the lines of a Blind reason add nothing. Answers the
/// totals open, in their order, and lets go of `lines`.
table::Table buildTotals(const Session& session, table::Table lines);

/// Whether the row is one of the total rows.
bool isTotalRow(const table::Record& row);

} // namespace korlith::transmittals
