#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::projects {

/// `CHANPROJ`, "Change Project Number": gives the open project a new number, and may rename its folder to
/// match. After a change the program ends.
class ProjectNumberForm : public forms::Form {
public:
    explicit ProjectNumberForm(Session& session);

private:
    void changeNumber();

    Session& session_;
    forms::MessageLine& message_;
    forms::TextBox& newNumber_;
};

} // namespace korlith::projects
