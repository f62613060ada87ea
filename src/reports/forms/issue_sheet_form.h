#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "reports/issue_sheet_options.h"
#include "reports/issue_sheet_printing.h"

namespace korlith::reports {

/// `DOCUMATRIX`, "Document Issue Sheet": the options of one originator's issue sheet, kept in the project's
/// settings rows, and the build to the preview or the printer. After an issue run that asked for issue
/// sheets it opens on the run's originator, with the run's date as the sent-since date.
class IssueSheetForm : public forms::Form {
public:
    explicit IssueSheetForm(Session& session);

private:
    /// The options as the controls hold them.
    IssueSheetOptions options() const;
    void show(const IssueSheetOptions& options);
    void showSheetPicture();
    void chooseIgnoreBlanks();
    void chooseRecipsAtEnd();
    void build(SheetOutput output);
    void showProgress(bool shown);

    Session& session_;
    forms::ComboBox& madeBy_;
    forms::NumberBox& noDocuments_;
    forms::ComboBox& drgReseOut_;
    forms::OptionGroup& noColumns_;
    forms::CheckBox &pageWize_, &abbrevCopies_, &summarizeCols_, &listRecentRecipients_, &hidePrevIssues_;
    forms::DateBox& issuDate_;
    forms::ComboBox& issuedTo_;
    forms::DateBox& sentDate_;
    forms::CheckBox &recipsAtEnd_, &ignoreUndistributed_, &continuationLayout_, &ignoreBlanks_,
        &minimiseWaste_;
    forms::TextBox& continuationNo_;
    forms::Label& continuationLabel_;
    forms::TextBox &printFrom_, &printTo_;
    forms::Group& progress_;
    forms::NumberBox &documents_, &recipients_, &pages_, &page_;
    forms::Picture& sheetPicture_;
};

/// A small drawing of a page: its issue columns, and the divider between documents and recipients at
/// `noDocuments` of the 40 rows unless `divided` is false. The bytes of a PNG picture.
std::string sheetPicture(int noDocuments, int noColumns, bool divided);

} // namespace korlith::reports
