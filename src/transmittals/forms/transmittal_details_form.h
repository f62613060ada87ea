#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "transmittals/transmittal_details.h"

namespace korlith::transmittals {

/// `TRANDETL`, "Transmittal Note Details": one stored transmittal with its lines, whose issue date, reasons,
/// copies and sizes are corrected through to the project's tables at once; lines are deleted and added, and
/// the note is printed, shown or mailed.
class TransmittalDetailsForm : public forms::Form {
public:
    /// The transmittal is `task.issuRef`; `tables` are the copies that the register has made of it.
    TransmittalDetailsForm(Session& session, const DetailsTables& tables);

protected:
    void comeIntoView() override;

private:
    const Database& db() const { return session_.db(); }
    std::string recipient() const { return header_[POPTR::NAMEREF]; }
    void loadLine();
    void changeDate();
    /// Writes a line box through, and tells when the stored line has gone.
    void writeLine(const std::function<void(table::Row&)>& change);
    void addDocument();
    void deleteLine();
    void preview();
    void print();
    void showPage();
    void mail();

    Session& session_;
    const DetailsTables& tables_;
    table::Cursor header_;
    table::Cursor lines_;
    forms::TextBox& nameRef_;
    forms::TextBox& mciNo_;
    forms::DateBox& issuDate_;
    forms::MessageLine& message_;
    forms::Grid& grid_;
    forms::TextBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::TextBox& revNo_;
    forms::ComboBox& drgRese_;
    forms::NumberBox& fsCopies_;
    forms::ComboBox& fullSize_;
    forms::NumberBox& sdCopies_;
    forms::ComboBox& shotDown_;
    forms::Button& preview_;
};

} // namespace korlith::transmittals
