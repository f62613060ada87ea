/*
 * Declares the register window, built around a single cursor that the grid and the detail boxes
 * share. The command methods move or re-read that cursor, and the details follow it. The comments
 * box alone remembers its own row, since its text may be saved after the cursor has moved.
 */
#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::companies {

/// `COMPANY`, "Companies": the project's companies and individuals, found, added, edited, deleted and given
/// new references.
class CompanyRegisterForm : public forms::Form {
public:
    explicit CompanyRegisterForm(Session& session);

protected:
    void comeIntoView() override;

private:
    const Database& db() const { return session_.db(); }
    void showDetails();
    void saveComments();
    void find();
    void addCompany();
    void editCompany();
    void deleteCompany();
    void changeReference();
    void quit();

    Session& session_;
    // Must stay declared before grid_, which is constructed from it; members are initialised in
    // the order they are declared.
    table::Cursor row_;
    /// The row whose comments the box holds.
    table::RowNumber commentsRow_ = 0;
    forms::Grid& grid_;
    forms::Label& nameRef_;
    forms::Label& name_;
    forms::Label& contact_;
    forms::TextBox& desc_;
    std::vector<forms::TextBox*> address_;
    forms::TextBox& postCode_;
    forms::TextBox& tfNo_;
    forms::TextBox& faxNo_;
    forms::TextBox& fsCopies_;
    forms::TextBox& sdCopies_;
    forms::EditBox& comments_;
    forms::Pages& pages_;
    forms::Button& add_;
    forms::Button& edit_;
    forms::Button& delete_;
    forms::Button& changeRef_;
    forms::TextBox& findComp_;
    forms::Button& top_;
    forms::Button& bottom_;
    forms::Button& preview_;
    forms::Button& upload_;
};

} // namespace korlith::companies
