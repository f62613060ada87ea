#pragma once

#include "exchange/document_import.h"
#include "platform/forms/form.h"

namespace korlith::exchange {

/// `ACCPIMPT`, "Import Document from Electronic Transmittal": the rows of TMPIMPT one at a time, each as read
/// beside the values that it is saved with, to be accepted or rejected.
class DocumentImportForm : public forms::Form {
public:
    explicit DocumentImportForm(Session& session);

private:
    /// Shows the current row.
    void showRow();
    void showStatus();
    SaveAs values() const;
    void keepCodes();
    void accept();
    void reject();
    /// To the next row in view, else the last; closes when none is left.
    void moveOn();
    void step(bool forward);
    void readChoices();

    Session& session_;
    table::Cursor rows_;
    int accepted_ = 0, rejected_ = 0;
    forms::TextBox& incoming_ = textBox("NoIncoming", 6).readOnly();
    forms::TextBox& rejectedCount_ = textBox("NoRejected", 6).readOnly();
    forms::TextBox& acceptedCount_ = textBox("NoAccepted", 6).readOnly();
    forms::TextBox& madeBy_ = textBox("MadeBy", 8).readOnly();
    forms::TextBox& clientDrg_ = textBox("ClientDrg", 30).readOnly();
    forms::TextBox& title_ = textBox("DrgTitle", 100).readOnly().shown(36);
    forms::TextBox& existsAs_ = textBox("ExistsAs", 100).readOnly().shown(36);
    forms::TextBox& size_ = textBox("DrgSize", 2).readOnly();
    forms::TextBox& revNo_ = textBox("RevNo", 3).readOnly();
    forms::TextBox& rese_ = textBox("DrgRese", 2).readOnly();
    forms::TextBox& mciNo_ = textBox("McINo", 8).readOnly();
    forms::TextBox& dateRecd_ = textBox("DateRecd", 10).readOnly();
    forms::TextBox& rete_ = textBox("DrgRete", 2).readOnly();
    forms::TextBox& link_ = textBox("Link", 254).readOnly().shown(36);
    forms::MessageLine& message_ = messageLine();
    forms::ComboBox& newMadeBy_ = comboBox("NewMadeBy", 8);
    forms::TextBox& newDrg_ = textBox("NewDrg", 30).upperCase().selectOnEntry();
    forms::TextBox& newTitle_ = textBox("NewTitle", 100).upperCase().shown(36);
    forms::ComboBox& newSize_ = comboBox("NewSize", 2);
    forms::TextBox& newRevNo_ = textBox("NewRevNo", 3).upperCase();
    forms::ComboBox& newRese_ = comboBox("NewRese", 2);
    forms::TextBox& newTrans_ = textBox("NewTrans", 15).upperCase();
    forms::DateBox& newRecd_ = dateBox("NewRecd");
    forms::ComboBox& newRete_ = comboBox("NewRete", 2);
    std::string newLink_;
    forms::Button* accept_ = nullptr;
    forms::Button* reject_ = nullptr;
};

} // namespace korlith::exchange
