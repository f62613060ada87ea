/*
 * Builds the transmittal e-mail and hands it to net::sendMail. mailPage is the entry: it checks
 * the page file, has pageMail put the message together around mailBody, and passes on the caller's
 * time limits.
 */
#include "transmittals/transmittal_mail.h"

#include "database/company_lookups.h"
#include "platform/base/text.h"

namespace korlith::transmittals {

using namespace std::chrono_literals;

std::string mailBody(const Database& db, bool printShopRequest) {
    std::string body = printShopRequest ? "Please find attached Korlith Print Shop Request From :"
                                        : "Please find attached Korlith Document transmittal from :";
    body += CRLF;
    body += getAddressByRef(db, ownOrganisation);
    body += CRLF;
    return body;
}

net::Mail pageMail(const Session& session, std::string_view page, std::string_view email,
                   std::string_view mciNo) {
    // The marker picks the wording of both body and subject; another value is printed as the
    // number.
    const bool printShopRequest = mciNo == copyShopMarker;
    const std::string bodyFile = session.installation.tempDir + "DOCTRANS.TXT";
    // The body sent is what is read back from this file, less its \x1A characters, so the write
    // must come first.
    session.files.write(bodyFile, mailBody(session.db(), printShopRequest));
    const std::string smtpName = session.installation.smtpName;
    return {.senderAddress = smtpName,
            .senderName = smtpName,
            .recipient = trimRight(email),
            .subject =
                printShopRequest ? "Print Shop Request" : "KORLITH TRANSMITTAL NOTE " + std::string(mciNo),
            .body = replaceAll(session.files.read(bodyFile), "\x1A", ""),
            .attachment = std::string(page)};
}

net::Watch mailWatch(const Progress& progress) {
    // The callback holds its own copy of progress, because the watch outlives this call.
    return {.onProgress = [progress](const net::TransferProgress&) { progress("Sending Transmittal..."); },
            .longestSilence = 30s,
            .longestTransfer = 5min};
}

void mailPage(const Session& session, std::string_view page, std::string_view email, std::string_view mciNo,
              const net::Watch& watch) {
    // Checked first, so that a missing page leaves DOCTRANS.TXT as it was.
    if (!session.files.fileExists(page))
        throw Error("The page " + std::string(page) + " is missing, so the e-mail was not sent.");
    net::sendMail(session.files, session.installation.smtpServer, pageMail(session, page, email, mciNo),
                  watch);
}

} // namespace korlith::transmittals
