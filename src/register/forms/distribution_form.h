#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::documents {

/// `REVNDIST`, "Distribution Details": every issue line that sent one revision, from a private copy in
/// TMPIS2. Deletions, the issued mark and the title are written to the project's tables at once.
class DistributionForm : public forms::Form {
public:
    /// `revision` is the revision's row of POPIV; `list` its lines, as createDistributionList() made them.
    DistributionForm(Session& session, const table::Record& revision, table::Table list);

protected:
    void comeIntoView() override;

private:
    void showLine();
    void deleteLine();
    void setIssued();
    void storeTitle();
    void previewDistribution();
    void previewTransmittal();

    Session& session_;
    table::Row revision_;
    DocumentKey document_;
    table::Table list_;
    table::Cursor line_;
    std::string title_;
    forms::MessageLine& message_;
    forms::TextBox& drgTitle_;
    forms::CheckBox& issued_;
    forms::TextBox& mciNo_;
    forms::Grid& grid_;
};

/// Shows the distribution of the revision with that receipt number. Sets `task.madeBy`, `task.clientDrg`
/// and `task.revNo` to it.
void reviewDistribution(Session& session, std::string_view drgNo);

} // namespace korlith::documents
