#pragma once

#include "issue/distribution_builder.h"
#include "platform/forms/form.h"

#include <set>

namespace korlith::issue {

/// `ADDRECIP`, "Add New Recipient": adds recipients to the distribution in hand, each with a reason for issue
/// and a line for every ticked document, dated `task.issuDate`.
class AddRecipientForm : public forms::Form {
public:
    AddRecipientForm(Session& session, const IssueTables& tables);

private:
    void comeIntoView() override;
    void showRecipients();
    /// The reference in the recipient box when it is one of the companies offered; blank otherwise.
    std::string recipient() const;
    void saveAndContinue();
    void saveAndReturn();
    void add(const std::string& nameRef);

    Session& session_;
    IssueTables tables_;
    /// The references offered, at their full width.
    std::set<std::string> offered_;
    forms::EditBox& recipients_;
    forms::ComboBox& nameRef_;
    forms::ComboBox& drgRese_;
};

} // namespace korlith::issue
