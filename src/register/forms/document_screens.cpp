/*
 * Fills the table of functions through which the register's forms open other screens, so a form
 * can use the table without including the headers gathered here.
 */
#include "register/forms/document_screens.h"

#include "register/forms/attachment_form.h"
#include "register/forms/comments_form.h"
#include "register/forms/distribution_form.h"
#include "register/forms/document_edit_form.h"
#include "register/forms/document_picker_form.h"
#include "register/forms/find_document_form.h"

namespace korlith::documents {

DocumentScreens documentScreens() {
    DocumentScreens screens;
    screens.comments = editComments;
    screens.attachFile = attachDocument;
    screens.viewFile = viewDocument;
    screens.reviewDistribution = reviewDistribution;
    screens.editDocuments = editDocuments;
    screens.findDocument = findDocumentRow;
    screens.savePicked = [](Session& session) { session.open(Screen::SAVELIST); };
    // pickDocument() is overloaded, so its bare name cannot be assigned; the lambda settles on the
    // overload that does not report the last row.
    screens.pickDocument = [](Session& session, std::string_view madeBy, std::string_view clientDrg) {
        return pickDocument(session, madeBy, clientDrg);
    };
    return screens;
}

} // namespace korlith::documents
