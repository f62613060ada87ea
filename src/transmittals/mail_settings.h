#pragma once

#include "core/session.h"

namespace korlith::transmittals {

/// Sets the mail server ("host" or "host:port") and the sender's address, trimmed, and rewrites Korlith.INI.
/// Either may be empty, which hides every e-mail button; a sender that is not one plain address is refused.
void saveMailSettings(Session& session, std::string_view server, std::string_view sender);

/// The print-shop texts, decoded: above and below the list of copies.
struct PrintShopTexts {
    std::string top, bottom;
};

/// Reads the texts, first adding their settings row when it is missing.
PrintShopTexts printShopTexts(const Session& session);
void setPrintShopTop(const Session& session, std::string_view text);
void setPrintShopBottom(const Session& session, std::string_view text);

} // namespace korlith::transmittals
