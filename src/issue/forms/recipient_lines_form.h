#pragma once

#include "issue/distribution_builder.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::issue {

/// `REVWISSU`, "Documents": the pending lines of one recipient, whose reasons, copies and sizes are edited in
/// place and taken as typed.
class RecipientLinesForm : public forms::Form {
public:
    /// `transmittal` is the recipient's pending transmittal.
    RecipientLinesForm(Session& session, const IssueTables& tables, const table::Record& transmittal);

private:
    void comeIntoView() override;
    void deleteAll();

    Session& session_;
    IssueTables tables_;
    std::string nameRef_;
    Date issuDate_;
    /// Sees only the recipient's lines.
    table::Cursor lines_;
    forms::Grid& grid_;
    forms::DateBox& issuDateBox_;
    forms::MessageLine& message_;
};

} // namespace korlith::issue
