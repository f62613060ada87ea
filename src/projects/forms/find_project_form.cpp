#include "projects/forms/find_project_form.h"

#include "database/text_helpers.h"
#include "platform/base/text.h"
#include "projects/project_list.h"

namespace korlith::projects {

FindProjectForm::FindProjectForm(forms::Desktop& desktop, table::Cursor& row)
    : Form(desktop, "FINDDATA", "Find Project"), row_(row), message_(messageLine()),
      description_(textBox("Description", 30)), match_(optionGroup("Match", {"Starts", "Ends", "Contains"})) {
    description_.upperCase();
    match_.setValue(static_cast<int>(Match::Contains));
    forms::Button& fromFirst = button("SearchFirst", "Search From F&irst Project", [this] { search(false); });
    forms::Button& fromCurrent =
        button("SearchCurrent", "Search From &Current Project", [this] { search(true); });
    forms::Button& quit = quitButton({}, "Quit2");
    setContent(forms::column({
        message_,
        forms::row({forms::fields({{"Description", description_}}), forms::stretch()}),
        match_,
        forms::row({fromFirst, fromCurrent, forms::stretch(), quit}),
    }));
    message_.setText("Enter Details to search for project");
}

void FindProjectForm::search(bool fromCurrent) {
    const bool found =
        findProject(row_, fromCurrent, static_cast<Match>(match_.value()), description_.text(),
                    [this](int tested) { message_.setText("Searching..." + padLeft(tested, 8)); });
    if (!found)
        throw Refusal("Cannot Locate Any Projects ");
    close();
}

} // namespace korlith::projects
