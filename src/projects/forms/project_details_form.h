#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "projects/project_details.h"

namespace korlith::projects {

/// `EDITPROJ`, "Edit Project Details": the title and report logo of the project in `project.project`, and
/// the settings that decide how the project works. Only Save writes the title and settings; the logo
/// buttons write at once.
class ProjectDetailsForm : public forms::Form {
public:
    explicit ProjectDetailsForm(Session& session);

private:
    /// A toggle button for each day, pressed while the day is a working day, and the word under it.
    struct Day {
        forms::Button* button;
        forms::Label* state;
    };

    void showDay(size_t day);
    void toggleDay(size_t day);
    void changeLogo();
    void clearLogo();
    void save();

    Session& session_;
    ProjectDetails details_;
    forms::TextBox& projectNo_;
    forms::TextBox& projTitle_;
    forms::Picture& logo_;
    std::vector<Day> days_;
    forms::TextBox& workingDays_;
    forms::TextBox& transNoLabel_;
    std::vector<forms::CheckBox*> flags_;
    forms::OptionGroup& dateFormat_;
};

} // namespace korlith::projects
