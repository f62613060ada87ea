/*
 * Builds the report jobs for the printed company lists and for one company's address labels. The
 * lists read the company table directly, while labels go through a scratch table that
 * fillLabelSheet makes and labelSheetJob later opens by the same name. A sheet therefore has to be
 * filled before its job is built.
 */
#include "companies/company_reports.h"

#include "core/report_jobs.h"
#include "core/work_tables.h"

namespace korlith::companies {

// The list is a function-local static, so references to its elements stay valid until the program
// ends. The print screen's button handlers depend on that.
const std::vector<LabelStock>& labelStocks() {
    static const std::vector<LabelStock> stocks = {
        {.screen = "LABELS7162",
         .button = "Label (16 per A4 Sheet)",
         .paper = " Uses Avery Laser L7162 Compatible Label Paper",
         .rows = 8,
         .sizeText = "(A4 sheets, 16 labels per sheet, each 99mm x 34.1mm)",
         .layoutWithLogo = "LABELS7162",
         .layoutWithoutLogo = "LABELS7162NOLOGO"},
        {.screen = "LABELS",
         .button = "Label (14 per A4 Sheet)",
         .paper = " Uses Avery Laser L7163 Compatible Label Paper",
         .rows = 7,
         .sizeText = "(A4 sheets, 14 labels per sheet, each 99mm x 38mm)",
         .layoutWithLogo = "LABELS",
         .layoutWithoutLogo = "LABELSNOLOGO"},
        {.screen = "LABELS7165",
         .button = "Label (8 per A4 Sheet)",
         .paper = " Uses Avery Laser L7165 Compatible Label Paper",
         .rows = 4,
         .sizeText = "(A4 sheets, 8 labels per sheet, each 99mm x 67.7mm)",
         .layoutWithLogo = "LABELS7165",
         .layoutWithoutLogo = "LABELSNOLOGO7165"},
    };
    return stocks;
}

report::Job companyListJob(const Session& session, std::string_view layout) {
    return reportJob(session, layout, session.db().popnm().cursor(POPNM::POPNM));
}

void fillLabelSheet(const Session& session, const table::Cursor& company, const std::vector<bool>& filled) {
    table::Row copy(POPNM::structure());
    if (company.onRow()) {
        copy.takeFrom(company);
        copy.set(POPNM::COMMENTS, "");
    }
    const table::Row blank(POPNM::structure());
    const table::Table sheet = createWorkTable(session, labelTableName, POPNM::structure());
    // One lock spans all the appends. Blank labels are appended rather than skipped because a
    // row's place in the table is its place on the sheet: {false, true} puts the address on the
    // second label down.
    const table::WriteLock lock(sheet);
    for (const bool isFilled : filled)
        sheet.append(isFilled ? copy : blank);
}

report::Job labelSheetJob(const Session& session, const LabelStock& stock, bool withLogo) {
    return reportJob(session, withLogo ? stock.layoutWithLogo : stock.layoutWithoutLogo,
                     openWorkTable(session, labelTableName).cursor());
}

} // namespace korlith::companies
