#pragma once

#include "issue/distribution_builder.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::issue {

/// `ISSULIST`, "Documents": the pick list TMPIS1 of an issue, whose ticked documents are distributed with
/// the default issue date and reason, and then reviewed recipient by recipient.
class IssueListForm : public forms::Form {
public:
    explicit IssueListForm(Session& session);

private:
    void comeIntoView() override;
    void showRow();
    void setCount(int picked);
    void addDocuments();
    void findDocument();
    void tickAll(bool ticked);
    /// Ticks or unticks the current row, then moves to the next.
    void pick(bool ticked);
    void tick(bool ticked);
    void distribute();
    void quit();

    Session& session_;
    IssueTables tables_;
    table::Cursor row_;
    forms::Grid& grid_;
    forms::TextBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::TextBox& drgNo_;
    forms::MessageLine& message_;
    forms::DateBox& issuDate_;
    forms::ComboBox& drgRese_;
    forms::CheckBox& matrixDist_;
    forms::TextBox& picked_;
    forms::Button& distribute_;
};

} // namespace korlith::issue
