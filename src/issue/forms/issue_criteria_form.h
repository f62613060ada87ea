#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::issue {

/// `ISSUCRIT`, "Select Documents To Issue / Re-issue": how the pick list of an issue is to be filled, and of
/// which originator. It answers in `task.option` (0 after Quit) and `task.madeBy`.
class IssueCriteriaForm : public forms::Form {
public:
    explicit IssueCriteriaForm(Session& session);

private:
    void comeIntoView() override;
    void chooseOption();
    void extract();
    void quit();
    /// The Originator box's text, upper case, at its 8 characters.
    std::string originator() const;

    Session& session_;
    forms::OptionGroup& option_;
    forms::ComboBox& madeBy_;
    forms::Button& getMadeBy_;
};

} // namespace korlith::issue
