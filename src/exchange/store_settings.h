#pragma once

#include "core/session.h"

// The project's web store settings, as the settings screen shows and saves them. The site and project code
// are kept together as the web address of the project's stored attachments, from which the store root
// follows; the two passwords are stored sealed.

namespace korlith::exchange {

/// The boxes of the settings screen.
struct StoreSettings {
    /// The store's host and folders, ending with "/"; it begins "HTTPS://" only for a secure store.
    std::string site;
    std::string projCode;
    /// The attachment root, or empty for the project's folder.
    std::string folder;
    std::string userId, password;
    std::string proxyName, proxyBypass, proxyUser, proxyPassword;
};

/// As the screen opens: the site and code taken from the web address, upper case.
StoreSettings readStoreSettings(const Database& db, const Installation& installation);

/// The web address of the stored attachments for a site and project code, as stored.
std::string attachmentsAddress(std::string_view site, std::string_view projCode);

/// Checks and writes the settings. A site without a project code is a Refusal; `keepMissingFolder` is asked
/// when the folder does not exist, and a No answers false with nothing saved.
bool saveStoreSettings(const Session& session, StoreSettings settings,
                       const std::function<bool()>& keepMissingFolder);

} // namespace korlith::exchange
