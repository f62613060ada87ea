#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::companies {

/// `IMPORTCOMPANIES`, "Import List of Companies & individuals": reads a company list file, shows it for
/// review, and writes the accepted companies to the register.
class CompanyImportForm : public forms::Form {
public:
    explicit CompanyImportForm(Session& session);

private:
    void chooseFile();
    void importList();

    Session& session_;
    forms::MessageLine& message_;
    forms::TextBox& folder_;
    forms::TextBox& fileName_;
};

/// `IMPORTNAMEREF`, "Importing Companies and Individuals": the companies read into TMPIMPT, to be ticked and
/// corrected in place.
class ImportReviewForm : public forms::Form {
public:
    explicit ImportReviewForm(Session& session);

    /// Whether it was left by "Ok - Do It!".
    bool accepted() const { return accepted_; }

protected:
    void comeIntoView() override;

private:
    table::Cursor rows_;
    forms::Grid& grid_;
    bool accepted_ = false;
};

} // namespace korlith::companies
