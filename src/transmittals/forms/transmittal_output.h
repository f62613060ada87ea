#pragma once

#include "core/session.h"

// The ways out of a stored transmittal that every screen shares: the printed note, the page in the browser
// and the e-mail. Each is given the transmittal's serial as stored; a Refusal says why it could not start.

namespace korlith::transmittals {

/// The printed note in the preview window.
void previewTransmittal(Session& session, std::string_view issuRef);
/// The printer choice, then the printed note on the printer chosen.
void printTransmittal(Session& session, std::string_view issuRef);
/// Writes the page and opens it in the browser.
void showTransmittalPage(Session& session, std::string_view issuRef);

/// Writes the print-shop request page for the request in hand (print_shop_page.h) and puts the print shop's
/// e-mail address, when it has one, on the clipboard. Answers the page's path.
std::string writePrintShopRequest(Session& session, const table::Table& totals, const table::Record& request);

/// Mails a page that has been written, saying meanwhile what is happening. A failure is shown until the user
/// presses a key; the answer is whether the message was sent.
bool sendPage(Session& session, std::string_view page, std::string_view email, std::string_view mciNo);
/// Writes the transmittal's page and mails it to `email` with `mciNo` in the subject.
bool mailTransmittal(Session& session, std::string_view issuRef, std::string_view email,
                     std::string_view mciNo);

} // namespace korlith::transmittals
