#include "transmittals/mail_settings.h"

#include "core/configuration.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "platform/net/mail_headers.h"
#include "transmittals/print_shop_page.h"

namespace korlith::transmittals {

void saveMailSettings(Session& session, std::string_view server, std::string_view sender) {
    const std::string name = trim(sender);
    if (!name.empty() && !attempt([&] { net::checkedAddress(name); }))
        throw Refusal("The sender must be one e-mail address, such as documents@example.com.", "Problem",
                      "SMTPName");
    Installation& installation = session.installation;
    installation.smtpServer = trim(server);
    installation.smtpProg = installation.smtpServer;
    installation.smtpName = name;
    updateIniFile(session);
}

PrintShopTexts printShopTexts(const Session& session) {
    const Database& db = session.db();
    if (!codeExists(db, printShopTextsRow))
        writeCode(db, printShopTextsRow,
                  [](table::Row& row) { row.set(POPPM::DESCRIP, "Copy Shop Request"); });
    return {uncodeText(getCommentByRef(db, printShopTextsRow)),
            uncodeText(getNotesByRef(db, printShopTextsRow))};
}

void setPrintShopTop(const Session& session, std::string_view text) {
    writeCode(session.db(), printShopTextsRow,
              [&](table::Row& row) { row.set(POPPM::COMMENT, encodeText(text)); });
}

void setPrintShopBottom(const Session& session, std::string_view text) {
    writeCode(session.db(), printShopTextsRow,
              [&](table::Row& row) { row.set(POPPM::NOTES, encodeText(text)); });
}

} // namespace korlith::transmittals
