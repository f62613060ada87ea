#pragma once

#include "platform/forms/form.h"
#include "platform/table/cursor.h"

namespace korlith::projects {

/// `FINDDATA`, "Find Project": moves the list to the first project whose description matches.
class FindProjectForm : public forms::Form {
public:
    FindProjectForm(forms::Desktop& desktop, table::Cursor& row);

private:
    void search(bool fromCurrent);

    table::Cursor& row_;
    forms::MessageLine& message_;
    forms::TextBox& description_;
    forms::OptionGroup& match_;
};

} // namespace korlith::projects
