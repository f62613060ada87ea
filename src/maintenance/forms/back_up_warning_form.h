#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::maintenance {

/// `WARNBACK`, "Back Up Not Done": shown when a project whose last back-up is more than 7 days old is
/// selected. "Don't show me this again" switches the warning off for the project.
class BackUpNotDoneForm : public forms::Form {
public:
    explicit BackUpNotDoneForm(Session& session);

private:
    void ok();

    Session& session_;
    forms::CheckBox& dontShow_;
};

} // namespace korlith::maintenance
