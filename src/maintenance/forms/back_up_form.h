#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::maintenance {

enum class Copying { BackUp, Restore };

/// `BACKUP`, "Back-Up Data", and `RESTORE`, "Restore Data": the open project's data folder and the folder
/// that its archive goes to or comes from. The screen stays open after a run, for its outcome to be read and
/// for another try, except after a restore that took, which ends the program.
class BackUpForm : public forms::Form {
public:
    BackUpForm(Session& session, Copying copying);

private:
    void chooseFolder();
    void backUp();
    void restore();

    Session& session_;
    Copying copying_;
    forms::MessageLine& message_;
    forms::TextBox& folder_;
    forms::TextBox& project_;
    forms::TextBox& data_;
};

} // namespace korlith::maintenance
