#pragma once

#include "core/session.h"
#include "platform/report/job.h"

// The printed lists of the company register and the address labels of one company. Nothing here writes a
// project table.

namespace korlith::companies {

/// One A4 stock of address labels, in two columns of `rows` labels each.
struct LabelStock {
    /// The label screen's name.
    const char* screen;
    /// The caption of the button that opens the screen.
    const char* button;
    /// What the screen tells of the paper, after the system's name.
    const char* paper;
    int rows;
    /// What the screen tells of the sheet.
    const char* sizeText;
    const char* layoutWithLogo;
    const char* layoutWithoutLogo;

    int labels() const { return 2 * rows; }
};

/// In the order of the print screen's buttons: 16, 14 and 8 labels a sheet.
const std::vector<LabelStock>& labelStocks();

/// A run of `layout` ("COMPANY" or "COMPDETL") over every company in reference order.
report::Job companyListJob(const Session& session, std::string_view layout);

/// The work table of one label sheet: an empty table in the layout of POPNM.
inline constexpr char labelTableName[] = "TMPLBL";

/// Makes TMPLBL anew with one row for each label of the sheet, down the first column and then the second:
/// row k stands for `filled[k]`, which is a copy of `company` (all but its comments) when true and blank
/// otherwise. A `company` that is on no row gives blank labels throughout.
void fillLabelSheet(const Session& session, const table::Cursor& company, const std::vector<bool>& filled);

/// The run of the stock's layout, with or without the project's logo, over TMPLBL as it was last filled.
report::Job labelSheetJob(const Session& session, const LabelStock& stock, bool withLogo);

} // namespace korlith::companies
