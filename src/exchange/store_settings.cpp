#include "exchange/store_settings.h"

#include "core/file_helpers.h"
#include "core/passwords.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"

#include <algorithm>

namespace korlith::exchange {
namespace {

constexpr CodeKey attachmentsRow = "0BP", storeLogIn = "1WQ", proxyLogIn = "2WQ", proxyServer = "3WQ",
                  storeProject = "4WQ";
constexpr char plainScheme[] = "HTTP://";
constexpr char secureScheme[] = "HTTPS://";

/// The site as typed, without a plain scheme, with "/" for "\" and ending with "/".
std::string normalSite(std::string_view typed) {
    std::string site = trim(typed);
    std::ranges::replace(site, '\\', '/');
    if (upper(site).starts_with(plainScheme))
        site = trim(site.substr(std::size(plainScheme) - 1));
    else if (upper(site).starts_with(secureScheme))
        site = secureScheme + trim(site.substr(std::size(secureScheme) - 1));
    if (!site.empty() && !site.ends_with('/'))
        site += '/';
    return site;
}

} // namespace

StoreSettings readStoreSettings(const Database& db, const Installation& installation) {
    StoreSettings settings;
    const std::string address = upper(trim(getNotesByRef(db, attachmentsRow)));
    const bool isSecure = address.starts_with(secureScheme);
    if (address.starts_with(plainScheme) || isSecure) {
        const std::string codeFolder = myPathAbove(address);
        const std::string dataFolder = myPathAbove(codeFolder);
        const std::string site = myPathAbove(dataFolder);
        // An address shorter than the scheme and three folders, as another program may leave, shows no site.
        const size_t scheme = std::size(plainScheme) - 1;
        settings.site = isSecure ? site : site.size() > scheme ? site.substr(scheme) : std::string();
        if (codeFolder.size() > dataFolder.size())
            settings.projCode =
                codeFolder.substr(dataFolder.size(), codeFolder.size() - dataFolder.size() - 1);
    }
    settings.folder = upper(trim(getCommentByRef(db, attachmentsRow)));
    settings.userId = upper(trimRight(getCommentByRef(db, storeLogIn)));
    settings.password = upper(openPassword(installation, getNotesByRef(db, storeLogIn)));
    settings.proxyUser = getCommentByRef(db, proxyLogIn);
    settings.proxyPassword = openPassword(installation, getNotesByRef(db, proxyLogIn));
    settings.proxyName = getCommentByRef(db, proxyServer);
    settings.proxyBypass = getNotesByRef(db, proxyServer);
    return settings;
}

std::string attachmentsAddress(std::string_view site, std::string_view projCode) {
    const std::string given = normalSite(site);
    if (given.empty())
        return {};
    const std::string scheme = given.starts_with(secureScheme) ? "" : plainScheme;
    return scheme + given + "TESSIVODATA/" + trim(projCode) + "/Attachments/";
}

bool saveStoreSettings(const Session& session, StoreSettings settings,
                       const std::function<bool()>& keepMissingFolder) {
    if (!normalSite(settings.site).empty() && isBlank(settings.projCode))
        throw Refusal("You must complete the project code", "Problem", "ProjectCode");
    std::string folder = trim(settings.folder);
    if (!folder.empty()) {
        if (!session.files.folderExists(folder) && !keepMissingFolder())
            return false;
        folder = asFolder(folder);
    }
    const std::string userId = trim(upper(settings.userId));

    const Database& db = session.db();
    const Installation& installation = session.installation;
    // A password sealed under another installation's key shows as empty here; left so, it is kept for them.
    const auto sealed = [&](const CodeKey& row, const std::string& typed) {
        const std::string stored = getNotesByRef(db, row);
        return typed.empty() && isUnopenable(installation, stored) ? stored
                                                                   : sealPassword(installation, typed);
    };
    const std::string storePassword = sealed(storeLogIn, trim(upper(settings.password)).substr(0, 10));
    const std::string proxyPassword = sealed(proxyLogIn, trim(settings.proxyPassword));
    writeCode(db, attachmentsRow, [&](table::Row& row) {
        row.set(POPPM::NOTES, attachmentsAddress(settings.site, settings.projCode))
            .set(POPPM::COMMENT, folder);
    });
    writeCode(db, storeLogIn, [&](table::Row& row) {
        row.set(POPPM::COMMENT, userId.empty() ? std::string() : padRight(userId.substr(0, 8), 8))
            .set(POPPM::NOTES, storePassword);
    });
    writeCode(db, proxyLogIn, [&](table::Row& row) {
        row.set(POPPM::COMMENT, trim(settings.proxyUser)).set(POPPM::NOTES, proxyPassword);
    });
    writeCode(db, proxyServer, [&](table::Row& row) {
        row.set(POPPM::COMMENT, trim(settings.proxyName)).set(POPPM::NOTES, trim(settings.proxyBypass));
    });
    writeCode(db, storeProject,
              [&](table::Row& row) { row.set(POPPM::COMMENT, trim(settings.projCode).substr(0, 10)); });
    return true;
}

} // namespace korlith::exchange
