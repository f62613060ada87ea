#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::documents {

/// `FINDDOCS`, "Find Document": finds one document by originator and the beginning of its number, or, in
/// its advanced layout, by number and title texts that begin, end or lie within the fields. What was typed
/// is remembered until the program ends.
class FindDocumentForm : public forms::Form {
public:
    /// `current`: the row of POPIN that the register stands on.
    FindDocumentForm(Session& session, table::RowNumber current);

    /// The row found, or the one passed in.
    table::RowNumber result() const { return result_; }

protected:
    void comeIntoView() override;
    void closed() override;

private:
    void setAdvanced(bool advanced);
    void pickDocument();
    void find();
    void search(bool fromFirst);

    Session& session_;
    table::Cursor row_;
    table::RowNumber result_;
    bool advanced_ = false;
    forms::MessageLine& message_;
    forms::ComboBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::OptionGroup& drgNoMatch_;
    forms::TextBox& drgTitle_;
    forms::Label* titleLabel_ = nullptr;
    forms::OptionGroup& titleMatch_;
    forms::Button& find_;
    forms::Button& advancedButton_;
    forms::Button& searchFirst_;
    forms::Button& searchCurrent_;
    forms::Button& simpleButton_;
};

/// Opens the dialog on the register's current row of POPIN, and answers the row found, or `current`.
table::RowNumber findDocumentRow(Session& session, table::RowNumber current);

} // namespace korlith::documents
