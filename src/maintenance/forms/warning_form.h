#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::maintenance {

enum class Warning {
    /// `BACKWARN`: an archive of the project lies at the back-up target already.
    ReplaceBackUp,
    /// `WARNREST`: a restore is about to replace the project's data.
    Restore,
};

/// The warning before a back-up or a restore goes on. Its answer is `task.warning`.
class WarningForm : public forms::Form {
public:
    /// `folder` is the back-up target, as the back-up screen shows it.
    WarningForm(Session& session, Warning warning, std::string_view folder = {});

private:
    void answer(bool goOn);

    Session& session_;
};

} // namespace korlith::maintenance
