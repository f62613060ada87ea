#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::transmittals {

/// `EDITTNOT`, "Edit Transmittal Notes": the comment above a stored transmittal's lines and the notes
/// below them. Nothing is written before Save.
class TransmittalNotesForm : public forms::Form {
public:
    /// `transmittal` stands on the transmittal's row.
    TransmittalNotesForm(Session& session, table::Cursor& transmittal);

protected:
    void comeIntoView() override;

private:
    /// The box under its label, with its spell-check button beside it.
    forms::Item checked(forms::EditBox& box, std::string_view name, std::string_view label,
                        const char* caption);
    void save();

    Session& session_;
    table::Cursor& transmittal_;
    forms::EditBox& comment_;
    forms::EditBox& notes_;
};

} // namespace korlith::transmittals
