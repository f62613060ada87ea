#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::projects {

struct CodeListScreen;

/// What a code list's screens share: the heading, and a reason's two texts for transmittal notes, each with
/// its spell check.
class CodeScreen : public forms::Form {
protected:
    CodeScreen(Session& session, std::string_view name, std::string_view caption);

    /// The title in large bold italic letters, in a frame.
    forms::Item framedHeading(std::string_view title);
    /// Makes the box, with its label over it and its spell check beside it.
    forms::Item transmittalText(forms::EditBox*& box, std::string_view name, const char* caption,
                                const char* spelling);

    Session& session_;
};

/// `RCODES`, `TCODES` and `ZCODES`, "Codes": a code list of the project, edited in place. The reasons for
/// issue also show the texts that a reason puts on transmittal notes.
class CodeListForm : public CodeScreen {
public:
    CodeListForm(Session& session, CodeList list, std::string_view title);

protected:
    void comeIntoView() override;

private:
    void showTexts();
    /// Stores the box's text in the current entry whenever the box is left.
    void onTextLeft(forms::EditBox& box, const table::MemoField& field);
    void tickDefault(bool ticked);
    void addCode();
    void deleteCode();
    void print();

    const CodeListScreen& screen_;
    std::string title_;
    table::Cursor rows_;
    forms::Grid& grid_;
    /// Only where the list has texts.
    forms::EditBox* comment_ = nullptr;
    forms::EditBox* notes_ = nullptr;
};

/// `ADDRCODE` and `ADDCODE`, "Add Code": a new entry of the list that `rows` sees, which it leaves on the
/// entry once saved.
class AddCodeForm : public CodeScreen {
public:
    AddCodeForm(Session& session, const CodeListScreen& screen, std::string_view title, table::Cursor& rows,
                std::string_view comment, std::string_view notes);

private:
    void save();

    const CodeListScreen& screen_;
    table::Cursor& rows_;
    forms::TextBox& code_;
    forms::TextBox& descrip_;
    forms::EditBox* comment_ = nullptr;
    forms::EditBox* notes_ = nullptr;
};

/// Opens the list's screen with its usual heading, setting `task.designator` first, and returns when it has
/// closed. Every change is in the table by then.
void openCodeList(Session& session, CodeList list);

} // namespace korlith::projects
