#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "register/forms/document_screens.h"

namespace korlith::documents {

/// `DOCUREVN`, "Document Revisions": every revision received of the document in `task.madeBy` and
/// `task.clientDrg`, newest first, each looked after on its own.
class RevisionsForm : public forms::Form {
public:
    RevisionsForm(Session& session, table::Table list);

protected:
    void comeIntoView() override;

private:
    DocumentKey document() const { return {session_.task.madeBy, session_.task.clientDrg}; }
    void showRow();
    void showTitle();
    /// Stores a changed title; a document deleted at another workstation meanwhile is reported.
    void storeTitle();
    void tick(bool issued);
    void addRevision();
    void editRevision();
    void deleteRevision();
    void reviewDistribution();
    void viewDocument();
    void clearFileName();
    /// Copies the receipt's row from POPIV into the list, and makes it current.
    void bringInStep(const std::string& drgNo);

    Session& session_;
    const DocumentScreens screens_;
    table::Table list_;
    table::Cursor row_;
    /// The receipt number of the highlighted revision; blank when none is.
    std::string drgNo_;
    /// The title as it was last read or stored.
    std::string shownTitle_;
    forms::TextBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::TextBox& title_;
    forms::TextBox& revNo_;
    forms::TextBox& dateRecd_;
    forms::Label& fileName_;
    forms::MessageLine& message_;
    forms::Grid& grid_;
    forms::Button& view_;
    forms::Button& clear_;
};

/// Makes the list of the document's revisions and opens the screen.
void showRevisions(Session& session);

} // namespace korlith::documents
