#pragma once

#include "core/session.h"

// The documents awaiting issue: the pick list TMPIS1 of every revision awaiting issue, whose tick says
// whether the revision still needs issuing. Each tick is written to its revision at once.

namespace korlith::issue {

/// "No of Documents Picked: 12".
std::string pickedMessage(int picked);

/// Ticks or unticks the row, and marks its revision awaiting issue (ticked) or issued (not ticked).
/// Answers the change of the number picked: 1, -1, or 0 when the revision is no longer registered.
int tickRevision(const Database& db, table::Cursor& row, bool ticked);

/// The same for every row of the pick list; answers the number picked afterwards: every row or none.
int tickAllRevisions(const Database& db, const table::Table& pickList, bool ticked);

} // namespace korlith::issue
