#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::reports {

/// `REPT01`, "Reports": a button for each report screen and the document issue sheet, on two pages. A
/// button whose screen is not built is disabled.
class ReportsMenuForm : public forms::Form {
public:
    explicit ReportsMenuForm(Session& session);

private:
    Session& session_;
};

} // namespace korlith::reports
