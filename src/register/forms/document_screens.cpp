#include "register/forms/document_screens.h"

namespace korlith::documents {

DocumentScreens documentScreens() {
    DocumentScreens screens;
    return screens;
}

} // namespace korlith::documents
