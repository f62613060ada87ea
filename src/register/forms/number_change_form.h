#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::documents {

/// `CHANDOCS`, "Change Document Number": gives a document a new number or originator, folds it into another,
/// or deletes it with all its revisions and issue lines.
class NumberChangeForm : public forms::Form {
public:
    explicit NumberChangeForm(Session& session);

protected:
    void comeIntoView() override;

private:
    void showDocument(const table::Record& document);
    void fromMadeByLeft();
    void fromClientDrgLeft();
    void pickDocument();
    void changeMergeOrDelete();
    void change(const DocumentKey& from, const DocumentKey& to);
    void merge(const DocumentKey& from, const DocumentKey& to);
    void remove(const DocumentKey& document);

    Session& session_;
    bool opened_ = false;
    forms::MessageLine& message_;
    forms::ComboBox& fromMadeBy_;
    forms::TextBox& fromClientDrg_;
    forms::ComboBox& toMadeBy_;
    forms::TextBox& toClientDrg_;
    forms::TextBox& reason_;
};

} // namespace korlith::documents
