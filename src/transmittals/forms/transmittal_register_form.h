#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "transmittals/forms/print_shop_output.h"

namespace korlith::transmittals {

/// `TRANSMIT`, "Transmittal Notes": every stored transmittal of the project, to be looked at again,
/// corrected, printed, shown, mailed, exported, deleted or picked for a print-shop request.
class TransmittalRegisterForm : public forms::Form {
public:
    /// `picks` is the work table TMPPICK in which the picked serial numbers are kept.
    TransmittalRegisterForm(Session& session, table::Table picks);

protected:
    void comeIntoView() override;

private:
    const Database& db() const { return session_.db(); }
    std::string serial() const { return row_[POPTR::ISSUREF]; }
    void showCurrent();
    void enableByPicks();
    void pick(bool ticked);
    void writeBatch(const table::Value& value);
    void orderBy();
    void find();
    void changeReason();
    void changeMciNo();
    /// Runs a change of the current transmittal; when it is refused, the list is read again first.
    void whileThere(const std::function<void()>& change);
    void openDetails();
    void deleteTransmittal();
    void editNotes();
    void exportTransmittal();
    /// Sets the serial in hand and turns down a transmittal without lines.
    bool readyToPrint(bool withAdvice = true);
    void preview();
    void print();
    void showPage();
    void mail();
    /// A print-shop button: the request for the picked transmittals, or the current one, put out.
    void printShop(RequestOutput output);
    void quit();

    Session& session_;
    table::Table picks_;
    table::Cursor row_;
    int picked_ = 0;
    forms::OptionGroup& orderBy_;
    forms::TextBox& findText_;
    forms::OptionGroup& forL_;
    forms::Grid& grid_;
    forms::TextBox& nameRef_;
    forms::TextBox& issuRef_;
    forms::DateBox& issuDate_;
    forms::TextBox& mciNo_;
    forms::ComboBox& drgRese_;
    forms::TextBox& lpoRef_;
    forms::TextBox& noPicked_;
    forms::Button& details_;
    forms::Button& delete_;
    forms::Button& editNotes_;
    forms::Button& export_;
    std::vector<forms::Button*> noteButtons_;
    forms::MessageLine& message_;
    bool development_;
};

} // namespace korlith::transmittals
