#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "register/revision_changes.h"

namespace korlith::documents {

/// Whether the form adds a further revision or corrects a received one.
enum class RevisionWork { Add, Edit };

/// `REVNADD`, "Add Document Revision", and `REVNEDIT`, "Edit Document Receipt": one revision of the
/// document in `task.madeBy` and `task.clientDrg`, starting from the receipt `drgNo` (blank for none).
class RevisionForm : public forms::Form {
public:
    RevisionForm(Session& session, RevisionWork work, std::string drgNo);

    /// The receipt number of the revision added, marked or corrected; empty when nothing was.
    const std::string& changedReceipt() const { return changed_; }

private:
    DocumentKey document() const { return {session_.task.madeBy, session_.task.clientDrg}; }
    RevisionValues values() const;
    void save();

    Session& session_;
    const RevisionWork work_;
    const std::string drgNo_;
    std::string changed_;
    forms::TextBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::TextBox& transNo_;
    forms::DateBox& dateRecd_;
    forms::TextBox& revNo_;
    forms::ComboBox& drgRese_;
    forms::TextBox& title_;
    forms::Button& spellCheck_;
    forms::ComboBox& drgRete_;
};

/// Opens the form, unless the document has gone, which it reports; answers changedReceipt().
std::string workOnRevision(Session& session, RevisionWork work, const std::string& drgNo);

} // namespace korlith::documents
