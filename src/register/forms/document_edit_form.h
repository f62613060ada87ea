#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::documents {

/// `DOCUEDIT`, "Edit Document Details": the title and size of the document in `task.madeBy` and
/// `task.clientDrg`, or, when those are empty, the size of every document picked in the register. Either way
/// it can put the latest revisions back among those awaiting issue.
class DocumentEditForm : public forms::Form {
public:
    explicit DocumentEditForm(Session& session);

    /// Whether the document (or the first picked one) is in the register; when not, the form is not run.
    bool located() const { return located_; }

protected:
    void comeIntoView() override;

private:
    void save();

    Session& session_;
    const bool multi_;
    std::optional<DocumentKey> document_;
    bool located_ = false;
    forms::TextBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::TextBox& title_;
    forms::ComboBox& size_;
    forms::CheckBox& unissue_;
};

/// Opens the dialog, or says that the document is not in the register.
void editDocuments(Session& session);

} // namespace korlith::documents
