#include "exchange/forms/store_settings_form.h"

#include "core/file_helpers.h"
#include "exchange/store_settings.h"
#include "platform/base/text.h"

namespace korlith::exchange {

StoreSettingsForm::StoreSettingsForm(Session& session)
    : Form(session.desktop, "TESSIVO", "Tessivo Features"), session_(session), site_(textBox("WebSite", 50)),
      projCode_(textBox("ProjectCode", 10)), folder_(textBox("LocalFolder", 200)),
      userId_(textBox("UserId", 8).upperCase()), password_(textBox("Password", 10).upperCase().password()),
      proxyName_(textBox("ProxyName", 100)), proxyBypass_(textBox("ProxyBypass", 250)),
      proxyUser_(textBox("ProxyUser", 50)), proxyPassword_(textBox("ProxyPassword", 50).password()) {
    folder_.shown(60);
    proxyBypass_.shown(60);
    proxyName_.shown(50);
    proxyUser_.shown(30);
    proxyPassword_.shown(30);
    for (forms::TextBox* box : {&password_, &proxyName_, &proxyBypass_, &proxyUser_, &proxyPassword_})
        box->selectOnEntry();
    forms::Button& choose = magnifier("GetFolder", folder_, "Choose the folder", [this] { chooseFolder(); });
    forms::Button& clear = button("Clear", "Clear", [this] { folder_.setText({}); });
    forms::Button& save = button("Save", "&Save Project Details", [this] { this->save(); });
    forms::Button& quit = quitButton();

    setContent(forms::column({
        forms::heading("Tessivo Features"),
        forms::framed("Where is your Tessivo:",
                      forms::column({forms::above("&Web Site (e.g. tessivo.example.com)", site_),
                                     forms::above("Project &Code (e.g. myproject_)", projCode_)})),
        forms::framed("Where are documents stored locally :",
                      forms::column({forms::text("(H:\\doccontrol\\korlithdata\\testproject\\attachments\\)"),
                                     forms::row({folder_, choose, clear})})),
        forms::framed("What are your Tessivo user details:",
                      forms::row({forms::above("User &ID (e.g. ADMIN)", userId_),
                                  forms::above("&Password", password_), forms::stretch()})),
        forms::framed(
            "What are the details of your Proxy Server (if required):",
            forms::column({
                forms::above("Proxy Server &Name and Port (e.g. proxy.example.com:8080)", proxyName_),
                forms::above("Do not use Proxy Server for &addresses beginning:", proxyBypass_),
                forms::row({forms::above("Proxy &User Name", proxyUser_),
                            forms::above("Proxy Pass&word", proxyPassword_), forms::stretch()}),
            })),
        forms::row({forms::stretch(), save, quit}),
    }));

    const StoreSettings settings = readStoreSettings(session.db(), session.installation);
    site_.setText(settings.site);
    projCode_.setText(settings.projCode);
    folder_.setText(settings.folder);
    userId_.setText(settings.userId);
    password_.setText(settings.password);
    proxyName_.setText(settings.proxyName);
    proxyBypass_.setText(settings.proxyBypass);
    proxyUser_.setText(settings.proxyUser);
    proxyPassword_.setText(settings.proxyPassword);
    site_.focus();
}

void StoreSettingsForm::chooseFolder() {
    const std::string typed = folder_.text();
    const bool reachable =
        !isBlank(typed) && session_.files.folderExists(myVolName(session_.files, typed) + "\\");
    if (const std::optional<std::string> chosen =
            desktop().chooseFolder("Local Storage of Documents", reachable ? typed : std::string()))
        folder_.setText(*chosen);
}

void StoreSettingsForm::save() {
    const StoreSettings settings{.site = site_.text(),
                                 .projCode = projCode_.text(),
                                 .folder = folder_.text(),
                                 .userId = userId_.text(),
                                 .password = password_.text(),
                                 .proxyName = proxyName_.text(),
                                 .proxyBypass = proxyBypass_.text(),
                                 .proxyUser = proxyUser_.text(),
                                 .proxyPassword = proxyPassword_.text()};
    const bool saved = saveStoreSettings(session_, settings, [this] {
        return desktop().askYesNo(
            std::string("The folder you have entered for local storage of documents does "
                        "not appear to exist.") +
                CRLF + "Are you sure it is correct?",
            "Folder Does Not Exist");
    });
    if (!saved) {
        folder_.focus();
        return;
    }
    close();
}

} // namespace korlith::exchange
