/*
 * Shows the installation's mail server and sender name in two boxes and hands both to
 * saveMailSettings() when Save is pressed. Leaving with Quit passes nothing on.
 */
#include "transmittals/forms/mail_server_form.h"

#include "transmittals/mail_settings.h"

namespace korlith::transmittals {

MailServerForm::MailServerForm(Session& session)
    : Form(session.desktop, "MAILLOC", "Mail Server Details"), session_(session), message_(messageLine()),
      server_(textBox("SMTPServer", 250)), sender_(textBox("SMTPName", 250)) {
    server_.shown(50);
    sender_.shown(50);
    // The local variable hides the member function of the same name, even inside its own
    // initialiser, hence the explicit this.
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("Mail Server Details"),
        message_,
        forms::above("Name or IP address of SMTP &Server (e.g. mail.example.com, or 192.168.1.25:587)",
                     server_),
        forms::above("Name of Se&nder (e.g. documents@example.com)", sender_),
        forms::row({forms::stretch(), save, quit}),
    }));
    message_.clear();
    server_.setText(session.installation.smtpServer);
    sender_.setText(session.installation.smtpName);
    server_.focus();
}

// Both texts are handed over together, changed or not. An exception from saveMailSettings() skips
// close(), so what was typed stays on the form.
void MailServerForm::save() {
    saveMailSettings(session_, server_.text(), sender_.text());
    close();
}

} // namespace korlith::transmittals
