#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "transmittals/transmittal_addition.h"

namespace korlith::transmittals {

/// `ADD2TRAN`, "Add Issue": adds one document, at its latest received revision, as a new line of the
/// stored transmittal `task.issuRef`. The document is looked up first; only then can the line be completed.
class AddToTransmittalForm : public forms::Form {
public:
    /// `lines` is the details screen's copy of the transmittal's lines, to which the line is added too;
    /// `drgRese` the reason of its current line, which the new line is offered.
    AddToTransmittalForm(Session& session, const table::Table& lines, std::string recipient,
                         std::string_view drgRese);

protected:
    void comeIntoView() override;

private:
    const Database& db() const { return session_.db(); }
    void pickDocument();
    void lookUp();
    void showCopies(const Copies& copies);
    void toSecondStage();
    void save();

    Session& session_;
    const table::Table& lines_;
    /// Kept from the opening, whatever the company register does to `task.nameRef`.
    const std::string recipient_;
    bool secondStage_ = false;
    DocumentToAdd found_;
    forms::ComboBox& madeBy_;
    forms::Button& companies_;
    forms::TextBox& clientDrg_;
    /// The document picker, while the register has one.
    std::function<std::optional<std::string>(Session&, std::string_view, std::string_view)> picker_;
    forms::Button& documents_;
    forms::Button& more_;
    forms::MessageLine& message_;
    forms::Button& quit1_;
    forms::TextBox& drgTitle_;
    forms::TextBox& revNo_;
    forms::ComboBox& drgRese_;
    forms::NumberBox& fsCopies_;
    forms::ComboBox& fullSize_;
    forms::NumberBox& sdCopies_;
    forms::ComboBox& shotDown_;
    forms::Button& save_;
    forms::Button& quit2_;
    forms::Group& details_;
};

} // namespace korlith::transmittals
