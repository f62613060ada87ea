#include "core/forms/data_make_form.h"

namespace korlith {

DataMakeForm::DataMakeForm(Session& session) : Form(session.desktop, "DATAMAKE", "Data Location") {
    forms::MessageLine& message = messageLine();
    forms::Button& create = button("Create", "&Ok - Create The New Database", [this] {
        confirmed_ = true;
        close();
    });
    forms::Button& decline =
        button("Decline", "&No - Do Not Create The New Database\n(take me back to locate one)", [this] {
            confirmed_ = false;
            close();
        });
    decline.cancels();
    setContent(forms::column({
        message,
        forms::text(std::string("Are You Sure You Want To Create A New ") + systemName + " Database"),
        forms::text("IN FOLDER: " + session.project.dataLocation),
        forms::row({create, decline}),
    }));
    message.setText("Create New Database");
}

} // namespace korlith
