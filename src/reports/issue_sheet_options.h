#pragma once

#include "database/database.h"

#include <optional>

namespace korlith::reports {

/// What the document issue sheet is built with: the screen's choices, kept between builds in the project's
/// settings rows.
struct IssueSheetOptions {
    /// The originator, at its 8 characters; blank when none is chosen.
    std::string madeBy;
    /// Document rows per page of the ordinary layout; the rest of the 40 rows are recipient rows.
    int noDocuments = 26;
    /// Issue columns per page: 15 or 20.
    int noColumns = 15;
    /// Issues for this reason give no recipient rows and no columns; blank for none.
    std::string drgReseOut;
    /// Only documents issued on or after it are taken; empty for all.
    Date issuDate;
    /// Recipients sent documents since then get their own highlighted copies; empty for none.
    Date sentDate;
    /// The company that gets an extra copy, at its 8 characters; blank for none.
    std::string issuedTo;
    bool pageWize = false;
    /// One recipient row per batch, with numbers of copies in the cells.
    bool abbrevCopies = false;
    /// One column per date, reason and batch, whatever the revision.
    bool summarizeCols = false;
    /// Only recipients sent one of the sheet's documents since the first column's date.
    bool listRecentRecipients = false;
    /// The headings show no "<" over the previous-issues column.
    bool hidePrevIssues = false;
    /// Documents and recipients on pages of their own, 42 rows to a page.
    bool recipsAtEnd = false;
    /// Documents never issued are left out when no issued-since date is set.
    bool ignoreUndistributed = false;
    /// One continuation sheet of consecutive columns in place of the latest columns.
    bool continuationLayout = false;
    /// Pages whose recipients have no mark since the sent-since date are dropped.
    bool ignoreBlanks = false;
    /// Each addressee gets only the pages on which it is listed; only with `ignoreBlanks`.
    bool minimiseWaste = false;
    /// The continuation sheet to print, from 0; none for the latest.
    std::optional<int> continuationNo;
    /// The range of page numbers printed, as the build numbers them.
    std::optional<int> printFrom, printTo;
};

/// The options as the settings rows hold them; a missing row reads as empty or false. The originator, the
/// continuation sheet and the range are not kept and stay unset.
IssueSheetOptions loadIssueSheetOptions(const Database& db, DateOrder order);
/// Writes every kept option to its settings row; "Remove Irrelevant Sheets" is written false unless
/// `ignoreBlanks` is set. The flag of the sent-since row belongs to another setting and is left alone.
void saveIssueSheetOptions(const Database& db, const IssueSheetOptions& options, DateOrder order);

} // namespace korlith::reports
