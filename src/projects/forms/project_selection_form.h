#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::projects {

/// `MENUPROJ`, "Select Project": shows the project header of the open folder, makes it for a new project,
/// and loads the project's settings.
class ProjectSelectionForm : public forms::Form {
public:
    explicit ProjectSelectionForm(Session& session);

protected:
    void comeIntoView() override;

private:
    void saveDetails();
    void editDetails();
    void selectProject();
    void quit();

    Session& session_;
    /// A header has been saved here, or the editor has been open.
    bool modified_ = false;
    /// A header has been saved here, whose settings must be loaded however the screen is left.
    bool headerSaved_ = false;
    forms::MessageLine& message_;
    forms::TextBox& projectNo_;
    forms::TextBox& projTitle_;
    forms::Button& save_;
    forms::Button& edit_;
    forms::Button& select_;
};

} // namespace korlith::projects
