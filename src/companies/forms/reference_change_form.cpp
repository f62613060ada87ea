#include "companies/forms/reference_change_form.h"

#include "companies/reference_change.h"
#include "database/keys.h"

namespace korlith::companies {

ReferenceChangeForm::ReferenceChangeForm(Session& session)
    : Form(session.desktop, "MODICOMP", "Changing Company Reference"), session_(session),
      oldRef_(textBox("OldRef", 8)), nameRef_(textBox("NameRef", 8)) {
    nameRef_.upperCase();
    forms::Button& change = button("Change", "&Change Company Reference", [this] { this->change(); });
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("Changing Company Reference"),
        forms::row({forms::fields({{"Old Company Ref.", oldRef_}, {"New Company Ref.", nameRef_}}),
                    forms::stretch()}),
        forms::row({change, forms::stretch(), quit}),
    }));
    oldRef_.setText(session.task.nameRef);
    oldRef_.setEnabled(false);
    nameRef_.setText(session.task.nameRef);
    nameRef_.focus();
}

void ReferenceChangeForm::change() {
    const Database& db = session_.db();
    const std::string oldRef = companyRef(session_.task.nameRef), newRef = companyRef(nameRef_.text());
    checkNewReference(db, oldRef, newRef);
    if (!desktop().askYesNo("Change Company Ref.", "Confirm"))
        return;
    const FolderMove folder =
        changeReference(db, session_.files, session_.project.localBasePath, oldRef, newRef);
    session_.task.nameRef = newRef;
    if (const std::string message = folder.message(); !message.empty())
        desktop().tell(message, "System Problem");
    close();
}

} // namespace korlith::companies
