#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::issue {

/// `ISSUOUTS`, "Documents Awaiting Issue": every revision awaiting issue, in the pick list TMPIS1 that the
/// main menu has filled. Taking a tick away marks the revision issued at once; ticking it again puts it back.
class AwaitingIssueForm : public forms::Form {
public:
    explicit AwaitingIssueForm(Session& session);

protected:
    void comeIntoView() override;

private:
    void tick(bool ticked);
    void tickAll(bool ticked);
    void showRow();
    void showPicked();
    void preview();
    void saveList();

    Session& session_;
    table::Table pickList_;
    table::Cursor row_;
    forms::Grid& grid_;
    forms::TextBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::MessageLine& message_;
};

} // namespace korlith::issue
