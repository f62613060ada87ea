#pragma once

#include "core/session.h"
#include "platform/report/job.h"
#include "reports/issue_sheet_copies.h"

namespace korlith::reports {

enum class SheetOutput { Preview, Print };

/// What printing the sheet asks of the user, on top of what the build asks.
struct PrintQuestions {
    SheetQuestions build;
    /// The copies on offer, in reference order ("" for the copy without addressee): the ones to print.
    std::function<std::vector<std::string>(const std::vector<std::string>& offered)> chooseCopies =
        [](const std::vector<std::string>& offered) { return offered; };
    /// The previous continuation sheet ends on the day on which this one starts: whether to print it next.
    std::function<bool(int previousSheet)> reprintPrevious = [](int) { return false; };
};

/// The layout run of one copy: DOCUMATRIX15 or DOCUMATRIX20, or the project's own AltDocuMatrix15 or
/// AltDocuMatrix20, over the page rows TMPPAGES made afresh in the temp folder from `copy`. Besides the
/// shared variables it reads the build's options, counts and dates, the addressee and the names of the
/// originator and addressee, the reasons key and the selection in words, the documents, recipient rows,
/// columns and copies by number (TMPIN, TMPIS, TMPID, TMPID2; `printed` are the copies chosen) and the
/// look-up ISSUETYPE; docs/layouts.md lists them.
report::Job issueSheetJob(const Session& session, const Sheet& sheet, std::string_view addressee,
                          const SheetCopy& copy, const std::vector<std::string>& printed);

/// Saves the options, builds the sheet of `options.madeBy` and prints or previews the chosen copies, one
/// for each addressee. Answers the continuation sheet to build next when the user asked to reprint the
/// previous one. Refusal without an originator, or with a number of documents per page of the ordinary
/// layout outside the screen's range, before anything is saved.
std::optional<int> printSheets(Session& session, const IssueSheetOptions& options, SheetOutput output,
                               const PrintQuestions& questions);

} // namespace korlith::reports
