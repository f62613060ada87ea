#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "register/document_register.h"
#include "register/forms/document_screens.h"
#include "register/pick_list.h"

#include <map>

namespace korlith::documents {

/// `DOCUINVT`, "Documents": every document of the project, with its latest revision, from which documents
/// and revisions are received, browsed, picked and deleted.
class RegisterForm : public forms::Form {
public:
    explicit RegisterForm(Session& session);

protected:
    void comeIntoView() override;

private:
    DocumentKey current() const { return DocumentKey(row_); }
    void showRow();
    void setMode();
    void tick(bool);
    void activate();
    void addDocuments();
    void edit();
    void deleteDocument();
    void browseRevisions();
    void comments();
    void importTransmittal();
    void find();
    void selectNone();
    void savePicked();
    /// Puts POPIN in document-number order on the document in hand, as the screens it opens leave it.
    void seekDocumentInHand();

    Session& session_;
    const DocumentScreens screens_;
    PickList picks_;
    table::Cursor row_;
    bool opened_ = false;
    /// The Att column's answers for the page being shown, worked out as its rows are read ahead, just before
    /// its cells, by document key.
    std::map<std::string, Attachment> pageAttachments_;
    forms::Grid& grid_;
    forms::NumberBox& picked_;
    forms::TextBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::TextBox& revNo_;
    forms::Button& add_;
    forms::Button& edit_;
    forms::Button& delete_;
    forms::Button& browse_;
    forms::Button& comments_;
    forms::Button& import_;
    forms::Button& find_;
    forms::Button& selectNone_;
    forms::Button& savePicked_;
};

} // namespace korlith::documents
