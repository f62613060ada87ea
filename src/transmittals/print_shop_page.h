#pragma once

#include "transmittals/transmittal_page.h"

// The print-shop request page COPYSHOP.HTM: the copies that a request asks for, summed in the print-shop
// totals TMPIS3, between the project's two print-shop texts.

namespace korlith::transmittals {

/// The print-shop totals, in the layout of POPIS: one row per revision and size, then one per size whose
/// MADEBY, CLIENTDRG and REVNO are all byte 255. FULLSIZE is the size and FSCOPIES the count.
inline constexpr table::Order TMPIS3{"TMPIS3", "MADEBY+CLIENTDRG+REVNO+FULLSIZE"};
/// The MADEBY of a total row.
inline const std::string totalRow(8, '\xFF');

/// The settings row of the print-shop texts: COMMENT above the copies, NOTES below, both escaped.
inline constexpr CodeKey printShopTextsRow = "0CP";

/// A text as the page carries it: decoded, split into lines, those of over 280 characters wrapped at their
/// last blank within the 280 (a longer word is cut), and the blank lines at its end dropped; each line ends
/// in CR LF.
std::string memoTrim(std::string_view text);

/// What a request page is written from besides the tables.
struct PrintShopRequest {
    /// The request's reference.
    std::string lpoRef;
    /// The serials that it covers, as "12, 13".
    std::string transList;
    Date issuDate;
};

/// The page over `totals` (TMPIS3, in its order). Its e-mail address, trimmed, goes into `printShopEmail`
/// when the print shop has one.
std::string printShopPage(const Database& db, const table::Table& totals, const PrintShopRequest& request,
                          const PageSettings& settings, std::string* printShopEmail = nullptr);

struct WrittenPage {
    std::string path;
    /// For the clipboard; empty when the print shop has no address.
    std::string printShopEmail;
};

/// Writes the temp folder's COPYSHOP.HTM for the request in hand (`task.lpoRef`, `task.copyShopTransList`)
/// stored in `request`, a row of POPLO. An Error when the page cannot be written, and then no earlier page is
/// left to be shown or mailed.
WrittenPage writePrintShopPage(const Session& session, const table::Table& totals,
                               const table::Record& request);

/// Appends the transmittal note of each serial of `task.copyShopTransList`, in list order, to the page.
void appendCoveredTransmittals(const Session& session, std::string_view page);

} // namespace korlith::transmittals
