#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::reports {

/// `SELDOCUMATRIX`, "Select Document Issue Sheets to Print": a tick for each copy on offer, in the work table
/// TMPID2. It keeps `task.picked` at the number ticked.
class SheetSelectionForm : public forms::Form {
public:
    SheetSelectionForm(Session& session, const std::vector<std::string>& offered);

    /// The companies whose copies are to be printed, in reference order ("" for the copy without addressee).
    std::vector<std::string> chosen() const;

protected:
    void comeIntoView() override;

private:
    void tick(bool ticked);
    void tickAll(bool ticked);
    void showButtons();

    Session& session_;
    table::Table copies_;
    table::Cursor row_;
    forms::Grid& grid_;
    forms::Label& message_;
    forms::Button *printAll_ = nullptr, *printSelected_ = nullptr;
};

} // namespace korlith::reports
