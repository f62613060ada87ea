#pragma once

#include "issue/distribution_builder.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::issue {

/// `ISSUES`, "Issues": the distribution in hand, recipient by recipient, before the issue run. Each recipient
/// is a pending transmittal of TMPIS, and its lines are those of TMPIS2; every change is written there at
/// once. `task.printed` answers whether the issue run was carried out.
class RecipientReviewForm : public forms::Form {
public:
    explicit RecipientReviewForm(Session& session);

private:
    void comeIntoView() override;
    void showRecipient();
    /// A cursor on the pending transmittal of the recipient shown, or off the rows.
    table::Cursor shown() const;
    void changeReason(std::string_view code);
    void reasonLeft();
    void addRecipient();
    void deleteRecipient();
    void deleteAll();
    void preview();
    void reviewDocuments();
    void issueNow();
    void quit();

    Session& session_;
    IssueTables tables_;
    table::Cursor row_;
    /// The reference of the recipient that the boxes show; empty with none.
    std::string shownRef_;
    forms::Grid& grid_;
    forms::TextBox& nameRef_;
    forms::ComboBox& drgRese_;
    forms::DateBox& issuDate_;
    forms::EditBox& comment_;
    forms::EditBox& documents_;
    forms::EditBox& notes_;
    forms::MessageLine& message_;
    forms::Button& delete_;
    forms::Button& deleteAll_;
    forms::Button& review_;
    forms::Button& issue_;
};

} // namespace korlith::issue
