#pragma once

#include "core/session.h"
#include "issue/pick_additions.h"
#include "platform/forms/form.h"

namespace korlith::issue {

/// `ADDISSUE`, "Add Issue": adds documents, each at the revision received last, ticked to the pick list.
class PickAdditionForm : public forms::Form {
public:
    explicit PickAdditionForm(Session& session);

protected:
    void comeIntoView() override;

private:
    void showLookUp();
    void showDetails();
    void more();
    void save(bool andContinue);
    void pickDocument();

    Session& session_;
    table::Table pickList_;
    Addition found_;
    forms::ComboBox& madeBy_;
    forms::Button& getMadeBy_;
    forms::TextBox& clientDrg_;
    forms::Button& getClientDrg_;
    forms::Button& more_;
    forms::Button& quit_;
    forms::MessageLine& message_;
    forms::Group& details_;
    forms::TextBox& title_;
    forms::TextBox& revNo_;
    forms::Button& quitDetails_;
};

/// Opens the screen on the issue's pick list; `task.picked` counts the rows it adds.
void addDocumentsToIssue(Session& session);

} // namespace korlith::issue
