#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::issue {

/// `SAVISSUE`, "Save List of Documents", which writes the ticked rows of the pick list TMPIS1 to a saved
/// list; `SAVELIST`, the same for the documents picked in the register (TMPPICK) at their latest revisions;
/// and `RESTISSU`, "Restore List of Documents", which reads one into the empty TMPIS1 of a new issue and
/// closes. All remember the folder for the project.
class SavedListForm : public forms::Form {
public:
    enum class Way { Save, SavePicked, Restore };

    SavedListForm(Session& session, Way way);

protected:
    void comeIntoView() override;

private:
    void chooseFile();
    void saveList();
    void restoreList();
    /// The name, or a message when there is none.
    bool hasName();

    Session& session_;
    Way way_;
    bool opened_ = false;
    forms::TextBox& folder_;
    forms::TextBox& name_;
    forms::OptionGroup& option_;
    forms::Button* choose_ = nullptr;
    /// How far the reading of a list has come; on the restore screen only.
    forms::MessageLine* message_ = nullptr;
};

} // namespace korlith::issue
