#pragma once

#include "reports/issue_sheet.h"
#include "platform/table/table.h"

// The second half of a build: the pages that nobody wants are dropped, and each addressee's copy gets the
// pages on which it is listed and the highlights of what it was sent since the sent-since date.

namespace korlith::reports {

/// Drops, for every copy, the pages without distribution since the sent-since date ("Ignore Sheets with No
/// Dist.") and those outside the range to print. Answers whether any page was dropped.
bool dropPages(Sheet& sheet);

/// The copies on offer: the addressees in reference order, or one blank one (a copy without addressee).
std::vector<std::string> copiesOnOffer(const Sheet& sheet);

/// The rows of `addressee`'s copy, with its highlights. Without a sent-since date, and for the copy without
/// addressee, every page without highlights. Empty when no page is left for it.
std::vector<PageRow> copyFor(const Database& db, const Sheet& sheet, std::string_view addressee);

/// The fields of the page rows table TMPPAGES, in the order the layouts know.
const table::Structure& pageRowStructure();
/// TMPPAGES by recipient and page, and by page and section.
inline constexpr table::Order byRecipient{"NAMEREF", "NAMEREF+PAGENO"};
inline constexpr table::Order byPage{"PAGENO", "PAGENO+SECTION"};
/// Appends the rows in their order.
void writePageRows(const table::Table& table, const std::vector<PageRow>& rows);

} // namespace korlith::reports
