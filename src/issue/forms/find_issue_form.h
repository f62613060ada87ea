#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::issue {

/// `FINDISSU`, "Find Document": finds a document in the pick list by originator and the beginning of its
/// number.
class FindIssueForm : public forms::Form {
public:
    /// `current`: the pick list's row that the issue list stands on.
    FindIssueForm(Session& session, table::RowNumber current);

    /// The row found, or the one passed in.
    table::RowNumber result() const { return result_; }

protected:
    void comeIntoView() override;

private:
    void find();

    Session& session_;
    table::RowNumber result_;
    forms::ComboBox& madeBy_;
    forms::TextBox& clientDrg_;
};

/// Answers the pick list's row found, or `current`.
table::RowNumber findIssueRow(Session& session, table::RowNumber current);

} // namespace korlith::issue
