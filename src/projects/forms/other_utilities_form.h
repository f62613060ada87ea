#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::projects {

/// `OTHUTILS`, "Other Utilities": the way to the open project's settings, code lists and upkeep, and to this
/// installation's own settings, on three pages.
class OtherUtilitiesForm : public forms::Form {
public:
    explicit OtherUtilitiesForm(Session& session);

protected:
    void comeIntoView() override;

private:
    /// A button of the hub.
    forms::Button& utility(std::string_view name, std::string_view caption, forms::Handler onPress);
    /// A button that opens a screen further down, disabled while the program lacks it.
    forms::Button& opener(std::string_view name, std::string_view caption, Screen screen,
                          forms::Handler onPress = {});
    /// `RELOAD_PROJECT` without the back-up warning.
    void reloadProject();
    /// Whether the zip tool can be found, after asking for it when it cannot.
    bool zipToolReady();

    void changeDetails();
    void selectPrinter();
    void packAndReindex();
    void changeProjectNumber();
    void backUp();
    void restore();
    void zipLocation();
    void saveDefaults();

    Session& session_;
    forms::Pages& pages_;
    std::vector<forms::Control*> viewOnlyPage2_;
    forms::Button& tessivo_;
    forms::Button& attachments_;
};

} // namespace korlith::projects
