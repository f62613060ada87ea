#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::projects {

struct CodeListScreen;

/// `RCODES`, `TCODES` and `ZCODES`, "Codes": a code list of the project, edited in place. The reasons for
/// issue also show the texts that a reason puts on transmittal notes.
class CodeListForm : public forms::Form {
public:
    CodeListForm(Session& session, CodeList list, std::string_view title);

protected:
    void comeIntoView() override;

private:
    void showTexts();
    /// Stores the box's text in the current entry whenever the box is left.
    void onTextLeft(forms::EditBox& box, const table::MemoField& field);
    forms::Button& spellButton(std::string_view name, forms::EditBox& box, const char* caption);
    void tickDefault(bool ticked);
    void addCode();
    void deleteCode();
    void print();

    Session& session_;
    const CodeListScreen& screen_;
    std::string title_;
    table::Cursor rows_;
    forms::Grid& grid_;
    /// Only where the list has texts.
    forms::EditBox* comment_;
    forms::EditBox* notes_;
};

/// `ADDRCODE` and `ADDCODE`, "Add Code": a new entry of the list that `rows` sees, which it leaves on the
/// entry once saved.
class AddCodeForm : public forms::Form {
public:
    AddCodeForm(Session& session, const CodeListScreen& screen, std::string_view title, table::Cursor& rows,
                std::string_view comment, std::string_view notes);

private:
    void save();

    const CodeListScreen& screen_;
    table::Cursor& rows_;
    forms::TextBox& code_;
    forms::TextBox& descrip_;
    forms::EditBox* comment_;
    forms::EditBox* notes_;
};

/// Opens the list's screen with its usual heading, setting `task.designator` first, and returns when it has
/// closed. Every change is in the table by then.
void openCodeList(Session& session, CodeList list);

} // namespace korlith::projects
