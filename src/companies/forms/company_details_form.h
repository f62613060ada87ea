#pragma once

#include "companies/company_details.h"
#include "platform/forms/form.h"

namespace korlith::companies {

/// `ADDCOMP`, "Adding Company Details", and `EDITCOMP`, "Modifying Company Details": the details of the
/// company in `task.nameRef`, kept until "Save".
class CompanyDetailsForm : public forms::Form {
public:
    enum class Purpose { Adding, Modifying };

    CompanyDetailsForm(Session& session, Purpose purpose);

    /// The row of the company added; none unless one was.
    std::optional<table::RowNumber> added() const { return added_; }

private:
    void show(const CompanyDetails& details);
    CompanyDetails typed() const;
    void self();
    void copyShop();
    void clearAll();
    void originalTicked();
    void save();

    Session& session_;
    Purpose purpose_;
    std::optional<table::RowNumber> added_;
    forms::TextBox& nameRef_;
    forms::TextBox& name_;
    forms::TextBox& desc_;
    std::vector<forms::TextBox*> address_;
    forms::TextBox& postCode_;
    forms::TextBox& tfNo_;
    forms::TextBox& faxNo_;
    forms::TextBox& contact_;
    forms::TextBox& contPos_;
    forms::TextBox& email_;
    forms::NumberBox& fsCopies_;
    forms::NumberBox& sdCopies_;
    forms::CheckBox& original_;
    forms::CheckBox& inclDist_;
    forms::CheckBox& finished_;
    forms::Button& self_;
    forms::Button& copyShop_;
    forms::Button& save_;
    forms::Button& clearAll_;
};

} // namespace korlith::companies
