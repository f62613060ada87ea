#pragma once

#include "companies/company_reports.h"
#include "platform/forms/form.h"

namespace korlith::companies {

/// `PRNCOMP`, "Company Print Select": the two lists of the register, and the label screens for the company
/// that `company` is on, which it leaves there.
class CompanyPrintForm : public forms::Form {
public:
    CompanyPrintForm(Session& session, const table::Cursor& company);

private:
    void printList(std::string_view layout);

    Session& session_;
    const table::Cursor& company_;
};

/// `LABELS`, `LABELS7162` and `LABELS7165`, "Print Labels": a sheet of the company's address labels, whole or
/// at the places ticked on the picture of the sheet.
class LabelSheetForm : public forms::Form {
public:
    LabelSheetForm(Session& session, const LabelStock& stock, const table::Cursor& company);

private:
    /// The picture of the sheet: a white page with the labels in their places, each with its tick box.
    forms::Item sheetPicture();
    void chooseSheet();
    void preview();

    Session& session_;
    const LabelStock& stock_;
    const table::Cursor& company_;
    forms::CheckBox& includeLogo_;
    forms::OptionGroup& sheet_;
    /// Down the first column, then down the second, as the sheet's rows are filled.
    std::vector<forms::CheckBox*> positions_;
};

/// Opens "Company Print Select" for the company that the register's `company` is on, and returns when it
/// has closed.
void openCompanyPrint(Session& session, const table::Cursor& company);

} // namespace korlith::companies
