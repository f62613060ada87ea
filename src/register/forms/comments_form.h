#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::documents {

/// `DOCUCOMM`, "Edit Comments": the free-text comments of one document.
class CommentsForm : public forms::Form {
public:
    CommentsForm(Session& session, const DocumentKey& document, std::string_view comments);

private:
    void spellCheck();
    void save();

    Session& session_;
    DocumentKey document_;
    forms::EditBox& comments_;
};

/// Edits the comments of the document in `task.madeBy` and `task.clientDrg`.
void editComments(Session& session);

} // namespace korlith::documents
