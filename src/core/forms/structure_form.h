#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith {

/// `STRUCTUR`, "Updating Database Structure": offers the upgrade of an older project, or turns on view-only
/// mode for one written by a newer program.
class StructureForm : public forms::Form {
public:
    /// Unattended, an upgrade runs at once and the screen closes when it is complete.
    StructureForm(Session& session, std::string storedVersion, bool unattended);

    /// Whether the project now stands at a structure that the program can work on.
    bool usable() const { return usable_; }

protected:
    void comeIntoView() override;

private:
    void update();

    Session& session_;
    const std::string storedVersion_;
    const bool unattended_;
    bool usable_ = false, started_ = false;
    forms::MessageLine& message_;
    forms::EditBox& steps_;
    forms::Button& updateNow_;
    forms::Button& notNow_;
    forms::Button& done_;
};

/// `UPDATE_STRU`: checks the structure of the project in `project.dataLocation` and, when it is not the
/// program's, lets the user upgrade it. False when the project is left at an older structure.
bool updateStru(Session& session, bool unattended = false);

} // namespace korlith
