#include "register/forms/document_screens.h"

#include "register/forms/attachment_form.h"
#include "register/forms/comments_form.h"
#include "register/forms/distribution_form.h"

namespace korlith::documents {

DocumentScreens documentScreens() {
    DocumentScreens screens;
    screens.comments = editComments;
    screens.attachFile = attachDocument;
    screens.viewFile = viewDocument;
    screens.reviewDistribution = reviewDistribution;
    return screens;
}

} // namespace korlith::documents
