#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::companies {

/// `MODICOMP`, "Changing Company Reference": gives the company in `task.nameRef` a new reference throughout
/// the project, and leaves that in `task.nameRef`.
class ReferenceChangeForm : public forms::Form {
public:
    explicit ReferenceChangeForm(Session& session);

private:
    void change();

    Session& session_;
    forms::TextBox& oldRef_;
    forms::TextBox& nameRef_;
};

} // namespace korlith::companies
