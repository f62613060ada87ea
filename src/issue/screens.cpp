/*
 * Ties screen identifiers to the code that opens them. Each entry is a lambda that captures
 * nothing and gets the session when called, so a form is built afresh for one run and destroyed
 * when that run returns.
 */
#include "issue/screens.h"

#include "issue/forms/awaiting_issue_form.h"
#include "issue/forms/distribution_options_form.h"
#include "issue/forms/issue_criteria_form.h"
#include "issue/forms/issue_list_form.h"
#include "issue/forms/issue_print_form.h"
#include "issue/forms/recipient_review_form.h"
#include "issue/forms/saved_list_form.h"

namespace korlith::issue {

void addScreens(Screens& screens) {
    screens.add(Screen::ISSUCRIT, [](Session& session) { IssueCriteriaForm(session).run(); });
    screens.add(Screen::ISSULIST, [](Session& session) { IssueListForm(session).run(); });
    screens.add(Screen::MATRIXOPTION, [](Session& session) { askDistributionOption(session); });
    screens.add(Screen::ISSUES, [](Session& session) { RecipientReviewForm(session).run(); });
    screens.add(Screen::ISSUOUTS, [](Session& session) { AwaitingIssueForm(session).run(); });
    screens.add(Screen::ISSUEPRN, [](Session& session) { IssuePrintForm(session).run(); });
    // Saving and restoring share one form class; the Way passed here is all that tells the two
    // entries apart.
    screens.add(Screen::SAVELIST,
                [](Session& session) { SavedListForm(session, SavedListForm::Way::SavePicked).run(); });
    screens.add(Screen::RESTISSU,
                [](Session& session) { SavedListForm(session, SavedListForm::Way::Restore).run(); });
}

} // namespace korlith::issue
