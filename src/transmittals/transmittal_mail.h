#pragma once

#include "core/session.h"
#include "platform/base/progress.h"
#include "platform/net/mail.h"

// The transmittal e-mail: one page, a transmittal note or a print-shop request, attached to a short plain
// message from the installation's sender, through its mail server.

namespace korlith::transmittals {

/// Stands in place of the transmittal number when the page is a print-shop request.
inline constexpr char copyShopMarker[] = "CopyShop";

/// The message text: what is attached and from whom, with our own organisation's address.
std::string mailBody(const Database& db, bool printShopRequest);

/// The message for the page `page` to `email`. `mciNo` ends the subject as given, or is `copyShopMarker`.
/// The body is also left in the temp folder's DOCTRANS.TXT.
net::Mail pageMail(const Session& session, std::string_view page, std::string_view email,
                   std::string_view mciNo);

/// How long a mail server may keep a message waiting.
net::Watch mailWatch(const Progress& progress = silently);

/// Sends the page. An Error, fit to show, when it was not sent: the page is missing, an address or the
/// subject is not acceptable, or the server refused or did not answer in time.
void mailPage(const Session& session, std::string_view page, std::string_view email, std::string_view mciNo,
              const net::Watch& watch = mailWatch());

} // namespace korlith::transmittals
