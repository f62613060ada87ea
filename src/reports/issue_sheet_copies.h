#pragma once

#include "platform/table/table.h"
#include "reports/issue_sheet.h"

// The second half of a build: the pages that nobody wants are dropped, and each addressee's copy gets the
// pages on which it is listed and the highlights of what it was sent since the sent-since date.

namespace korlith::reports {

/// Drops, for every copy, the pages without distribution since the sent-since date ("Ignore Sheets with No
/// Dist.") and those outside the range to print. Answers whether any page was dropped.
bool dropPages(Sheet& sheet);

/// The copies on offer: the addressees in reference order, or one blank one (a copy without addressee).
std::vector<std::string> copiesOnOffer(const Sheet& sheet);

/// One addressee's copy of the sheet's pages.
struct SheetCopy {
    /// The places in Sheet::pages of the rows it prints; none when no page is left for the addressee.
    std::vector<size_t> rows;
    /// The highlighted columns, the same on every row.
    std::array<bool, maxColumns + 1> highlighted{};
    /// The places of the document rows that are highlighted.
    std::set<size_t> litRows;
};

/// The copy of `addressee`. Without a sent-since date, and for the copy without addressee, every page
/// without highlights.
SheetCopy copyFor(const Sheet& sheet, std::string_view addressee);

/// The fields of the page rows table TMPPAGES, in the order the layouts know. After them DOCROW and RECROW
/// link a document row to its place among the sheet's documents and a recipient row to its place among the
/// recipient rows, counted from 1 (0 on other rows).
const table::Structure& pageRowStructure();
/// TMPPAGES by recipient and page, and by page and section.
inline constexpr table::Order byRecipient{"NAMEREF", "NAMEREF+PAGENO"};
inline constexpr table::Order byPage{"PAGENO", "PAGENO+SECTION"};
/// Appends the copy's rows in their order.
void writePageRows(const table::Table& table, const Sheet& sheet, const SheetCopy& copy);

} // namespace korlith::reports
