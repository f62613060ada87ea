/*
 * Looks a document up in the pick list and hands back its row number. The result starts as the row
 * passed in, so quitting or finding nothing leaves the caller where it was, and `findIssueRow` can
 * be used without checking for failure.
 */
#include "issue/forms/find_issue_form.h"

#include "core/forms/choices.h"
#include "core/work_tables.h"
#include "issue/pick_additions.h"
#include "platform/base/text.h"

namespace korlith::issue {

FindIssueForm::FindIssueForm(Session& session, table::RowNumber current)
    : Form(session.desktop, "FINDISSU", "Find Document"), session_(session), result_(current),
      madeBy_(comboBox("MadeBy", 8)), clientDrg_(textBox("ClientDrg", 30)) {
    madeBy_.setChoices(companyChoices(session.db()));
    madeBy_.selectOnEntry();
    clientDrg_.upperCase();
    setContent(forms::column({
        forms::fields({{"Document &Originator", forms::row({madeBy_, forms::stretch()})},
                       {"Document &No.", clientDrg_}}),
        forms::row({forms::stretch(), button("Find", "&Find", [this] { find(); }), quitButton()}),
    }));
    madeBy_.setText(trimRight(session.task.madeBy));
}

void FindIssueForm::comeIntoView() {
    // When the session already has an originator the box is filled with it, so typing can start at
    // the document number.
    if (isBlank(session_.task.madeBy))
        madeBy_.focus();
    else
        clientDrg_.focus();
}

// Searches through its own opening of TMPIS1, so the caller's cursor is not moved; the caller goes
// to the row number itself. The form closes after a failed search too, once the message has been
// shown.
void FindIssueForm::find() {
    if (const std::optional<table::RowNumber> found =
            findInPickList(openWorkTable(session_, "TMPIS1"), madeBy_.text(), clientDrg_.text()))
        result_ = *found;
    else
        desktop().tell("Cannot Locate Any Documents ", "Error");
    close();
}

table::RowNumber findIssueRow(Session& session, table::RowNumber current) {
    FindIssueForm form(session, current);
    form.run();
    return form.result();
}

} // namespace korlith::issue
