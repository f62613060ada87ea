#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith {

/// `MENUMAIN`, "Main Menu": the hub of an open project, one button for each line of work.
class MainMenuForm : public forms::Form {
public:
    explicit MainMenuForm(Session& session);

    /// Has the project selected, then runs the menu until "Switch to an Alternative Project". A project
    /// left unselected ends the program.
    void runForProject();

protected:
    void comeIntoView() override;

private:
    /// A button that can be pressed only when the program has every screen that its work opens.
    forms::Button& lineOfWork(std::string_view name, std::string_view caption,
                              std::initializer_list<Screen> screens, forms::Handler onPress);
    void showProject();
    bool codeListsComplete();
    void openRegister();
    void issueDocuments();
    void reviewAwaitingIssue();
    void reviewTransmittals();
    void quitSystem();

    Session& session_;
    forms::Label& version_;
    forms::Label& projectNo_;
    forms::MessageLine& message_;
    forms::Button& register_;
    forms::Button& issue_;
    forms::Button& awaiting_;
    forms::Group& awaitingFrame_;
    forms::Button& transmittals_;
    forms::Button& companies_;
    forms::Button& reports_;
    forms::Button& utilities_;
    forms::Button& switchProject_;
    forms::Label& switchText_;
};

} // namespace korlith
