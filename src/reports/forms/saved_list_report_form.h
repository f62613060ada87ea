#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::reports {

/// `PRNSAVEDLIST`, "Print 'Saved List' of documents": the documents of a saved issue list, previewed, printed
/// or exported to a spreadsheet. It works on the pick list that the reports menu made for it.
class SavedListReportForm : public forms::Form {
public:
    SavedListReportForm(Session& session, table::Table pickList);

private:
    void comeIntoView() override;
    void chooseList();
    void runList(const std::string& output);

    Session& session_;
    table::Table pickList_;
    bool opened_ = false;
    forms::OptionGroup& option_;
    forms::TextBox& folder_;
    forms::TextBox& name_;
};

} // namespace korlith::reports
