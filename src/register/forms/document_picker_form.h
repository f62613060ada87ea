#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::documents {

/// `DOCUMENT`, "Documents": every document of the register, of which those of one originator can be chosen.
class DocumentPickerForm : public forms::Form {
public:
    /// `madeBy` empty lets every document be chosen.
    DocumentPickerForm(Session& session, std::string_view madeBy, std::string_view current);

    /// Whether the originator has documents; when not, the form is not to be run.
    bool hasDocuments() const { return hasDocuments_; }
    /// The number chosen, at its 30 characters; nothing after Quit.
    const std::optional<std::string>& chosen() const { return chosen_; }
    /// The document on which the list last stood.
    table::RowNumber lastShown() const { return row_.rowNumber(); }

protected:
    void comeIntoView() override;

private:
    bool choosable(const table::Record& row) const;
    void showRow();
    void first();
    void last();
    void find();
    void select();

    Session& session_;
    const std::string madeBy_;
    table::Cursor row_;
    bool hasDocuments_ = false;
    std::optional<std::string> chosen_;
    forms::Grid& grid_;
    forms::TextBox& shownMadeBy_;
    forms::TextBox& shownClientDrg_;
    forms::TextBox& findText_;
    forms::Button& select_;
};

/// The document picker: shows the register on the originator's document whose number begins with `current`,
/// and answers the number chosen, or nothing when the user quits or the originator has no documents (which
/// it says). It leaves the answer, else `current`, in `task.clientDrg`.
std::optional<std::string> pickDocument(Session& session, std::string_view madeBy, std::string_view current);

/// As pickDocument(), also answering the POPIN row on which the list last stood (0 when it never showed).
std::optional<std::string> pickDocument(Session& session, std::string_view madeBy, std::string_view current,
                                        table::RowNumber& lastShown);

} // namespace korlith::documents
