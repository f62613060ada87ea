#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "register/forms/document_screens.h"
#include "register/receipt.h"

namespace korlith::documents {

/// `DOCUADD`, "Add Document": receives documents and their revisions one after another. In its first stage
/// the user names the document; in the second its details and the revision received.
class ReceiptForm : public forms::Form {
public:
    /// `received` runs after each "Save & Continue" has stored a revision, so that the register behind
    /// shows it at once.
    ReceiptForm(Session& session, std::function<void()> received);

protected:
    void comeIntoView() override;

private:
    void more();
    void revisionLeft();
    bool isNewRevision(const std::string& revNo) const;
    void save(bool andContinue);
    void toStageOne();
    void pickDocument();
    Receipt receipt() const;
    void setDetailsEnabled(bool enabled);

    Session& session_;
    const DocumentScreens screens_;
    std::function<void()> received_;
    /// "Save & Continue" has just returned to the first stage.
    bool continuing_ = false;
    /// The revision in hand: the register's document until a revision is stored or marked here, then that
    /// one's. An originator or number box left empty takes it back when the screen comes into view.
    DocumentKey inHand_;
    bool hasTransNo_ = true;
    forms::ComboBox& madeBy_;
    forms::Button& getMadeBy_;
    forms::TextBox& clientDrg_;
    forms::Button& getClientDrg_;
    forms::Button& more_;
    forms::Group& details_;
    forms::TextBox& title_;
    forms::Button& spellCheck_;
    forms::TextBox& revNo_;
    forms::ComboBox& drgRese_;
    forms::DateBox& dateRecd_;
    forms::TextBox& transNo_;
    forms::ComboBox& drgSize_;
    forms::ComboBox& drgRete_;
    forms::EditBox& previous_;
    forms::MessageLine& message_;
    forms::Button& saveContinue_;
    forms::Button& save_;
};

/// Opens the screen for the document in `task.madeBy` and `task.clientDrg`, and leaves there the document
/// last looked up or saved.
void receiveDocuments(Session& session, std::function<void()> received);

} // namespace korlith::documents
