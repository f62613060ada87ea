#pragma once

#include "core/session.h"

// The ways out of the print-shop request in hand, which the print-shop register and the transmittal
// register share. Each expects the totals TMPIS3 built for it (print_shop_totals.h).

namespace korlith::transmittals {

/// The printed request in the preview window.
void previewRequest(Session& session);
/// The printer choice, then the printed request on the printer chosen.
void printRequest(Session& session);

/// Writes the request page COPYSHOP.HTM, puts the print shop's address on the clipboard and asks whether
/// the covered transmittals' notes go with it; answers the page. A page that cannot be written is a Refusal,
/// and leaves no earlier request's page to be shown or mailed.
std::string writeRequestPage(Session& session);

/// What the four print-shop picture buttons do with a request once it is in hand.
enum class RequestOutput { Preview, Print, Browser, Mail };
/// Takes it.
void outputRequest(Session& session, RequestOutput output);

/// The first half of printShopButton(): the request made or taken up, not yet put out, so that the ticks it
/// used up can be taken off even when putting it out fails.
std::vector<std::string> prepareButtonRequest(Session& session, RequestOutput output,
                                              const std::vector<std::string>& picked,
                                              std::string_view current);

/// The register's print-shop button `output` (`PrtShopPrv`, `PrtShopBtn`, `PrtShopBrowser`,
/// `EMailCopyShop`) for the transmittals `picked` there, else the `current` one: the request is made or
/// taken up (the reference dialog asks for a new one), then put out. Answers the serials whose ticks a new
/// request used up.
std::vector<std::string> printShopButton(Session& session, RequestOutput output,
                                         const std::vector<std::string>& picked, std::string_view current);

/// Refuses a mail to the print shop when it has no e-mail address.
void checkPrintShopEmail(const Session& session);

} // namespace korlith::transmittals
