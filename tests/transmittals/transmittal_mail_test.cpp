/*
 * Sends transmittal pages and print-shop requests to a mail server run by the test and checks what
 * arrives there. The fixture writes the page of transmittal 12; mailPage then attaches it under a
 * body carrying our own address. Failures are provoked by bad addresses, a missing page and
 * servers that refuse or stay silent. The last test goes through mailTransmittal, which shows a
 * failure to the user where mailPage throws it.
 */
#include "transmittals/transmittal_mail.h"

#include "platform/base/text.h"
#include "support/failure_of.h"
#include "support/mail_server.h"
#include "transmittal_fixture.h"
#include "transmittals/forms/transmittal_output.h"
#include "transmittals/transmittal_page.h"

#include <QLabel>

namespace korlith::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using transmittals::mailPage;
using Manner = MailServer::Manner;

/// The own organisation's address block as the body carries it.
const std::string ourAddress = padRight("Ann Reed", 30) + CRLF + padRight("Harbour & Lane Architects", 50) +
                               CRLF + padRight("14 Quay Street", 50) + CRLF + padRight("Bristol", 50) + CRLF +
                               padRight("BS1 4QT", 8) + CRLF + CRLF;

class TransmittalMail : public TransmittalTest {
protected:
    // The page is written once for each test; the mail server is left to the test, since its
    // address is known only when it runs.
    TransmittalMail() {
        session.installation.smtpName = "control@harbour.example.com";
        page = transmittals::writeTransmittalPage(session, runningNumber(12));
    }

    std::string failureThrough(const std::string& server, std::string_view email = "eng@struct.example.com",
                               std::string_view mciNo = "000012  ") {
        session.installation.smtpServer = server;
        // The short limits keep the silent server from holding up the run: half a second without
        // an answer ends the attempt. The result is the text of the failure.
        return failureOf(
            [&] { mailPage(session, page, email, mciNo, {.longestSilence = 500ms, .longestTransfer = 5s}); });
    }

    // Path of the written page, not its contents; erasing that file makes the mail fail.
    std::string page;
};

TEST_F(TransmittalMail, CarriesThePageWithOurAddressToTheRecipient) {
    MailServer server;
    session.installation.smtpServer = server.hostAndPort();
    // The address comes with the trailing blanks of its field and must arrive without them, while
    // the number keeps its blanks in the subject.
    mailPage(session, page, "eng@struct.example.com    ", "000012  ");

    // `at` throws if no message arrived, so the test fails here instead of reading past the end.
    const ReceivedMail received = server.messages().at(0);
    EXPECT_EQ(received.sender, "control@harbour.example.com");
    EXPECT_EQ(received.senderName, "control@harbour.example.com");
    EXPECT_EQ(received.recipients, "eng@struct.example.com");
    EXPECT_EQ(received.subject, "KORLITH TRANSMITTAL NOTE 000012  ");
    const std::string body = "Please find attached Korlith Document transmittal from :\r\n" + ourAddress;
    EXPECT_EQ(received.body, body);
    // The body is also left as a text file in the temporary folder, identical to what was sent.
    EXPECT_EQ(files.read("C:\\TEMP\\Korlith\\DOCTRANS.TXT"), body);
    EXPECT_EQ(received.attachmentName, "12.HTM");
    EXPECT_EQ(received.attachmentType, "text/html; windows-1252");
    EXPECT_EQ(received.attachment, expected("12.HTM"));
}

TEST_F(TransmittalMail, OfAPrintShopRequestSaysSo) {
    MailServer server;
    session.installation.smtpServer = server.hostAndPort();
    files.write("C:\\TEMP\\Korlith\\COPYSHOP.HTM", "\r\n<HTML>\r\n</HTML>");
    // The marker stands in place of the recipient's number and selects the other subject and
    // opening sentence.
    mailPage(session, "C:\\TEMP\\Korlith\\COPYSHOP.HTM", "copies@example.com", transmittals::copyShopMarker);

    const ReceivedMail received = server.messages().at(0);
    EXPECT_EQ(received.subject, "Print Shop Request");
    EXPECT_EQ(received.body, "Please find attached Korlith Print Shop Request From :\r\n" + ourAddress);
    EXPECT_EQ(received.attachmentName, "COPYSHOP.HTM");
}

TEST_F(TransmittalMail, ThatCannotGoIsReportedAndNothingReachesAnyoneElse) {
    MailServer server;
    const std::string address = server.hostAndPort();
    // One field must hold one address: a comma would add a recipient, and a line break would begin
    // a new command to the server.
    EXPECT_THAT(failureThrough(address, "eng@struct.example.com, boss@example.org"),
                HasSubstr("single e-mail"));
    EXPECT_THAT(failureThrough(address, "eng@struct.example.com\r\nRCPT TO:<boss@example.org>"),
                HasSubstr("single e-mail"));
    // The number goes into the subject, where a line break would begin another header such as Bcc.
    EXPECT_THAT(failureThrough(address, "eng@struct.example.com", "000012\r\nBcc: boss@example.org"),
                HasSubstr("line break"));
    // The sender is held to the same rule, then set back so the next failure has just one cause.
    session.installation.smtpName = "control@harbour.example.com\nBcc: boss@example.org";
    EXPECT_THAT(failureThrough(address), HasSubstr("single e-mail"));
    session.installation.smtpName = "control@harbour.example.com";
    files.erase(page);
    EXPECT_THAT(failureThrough(address), HasSubstr("12.HTM is missing, so the e-mail was not sent"));
    // One server was used for every attempt so far, so an empty list shows that none of them sent
    // even part of a message.
    EXPECT_TRUE(server.messages().empty());

    // The page was erased above; without a new one the attempts below would fail on the missing
    // file and never reach the server.
    page = transmittals::writeTransmittalPage(session, runningNumber(12));
    // The temporary server lives until the whole statement ends, so it is still running while the
    // mail is tried.
    EXPECT_THAT(failureThrough(MailServer(Manner::RefusesRecipient).hostAndPort()),
                HasSubstr("550 No such user here"));
    EXPECT_THAT(failureThrough(MailServer(Manner::Silent).hostAndPort()),
                HasSubstr("did not answer in time"));
    // Port 1 on this machine is expected to have no listener, so the connection itself fails.
    EXPECT_THAT(failureThrough("127.0.0.1:1"), HasSubstr("could not be sent"));
}

} // namespace
} // namespace korlith::test

namespace korlith::test {
namespace {

TEST_F(TransmittalMail, ThatFailsFromAScreenIsShownUntilTheUserHasReadIt) {
    MailServer refusing(Manner::RefusesMessage);
    MailServer accepting;
    std::vector<bool> sent;
    // The first mail waits on its notice, so the second server is not tried until the user closes
    // it.
    driver.start([&] {
        for (const MailServer* server : {&refusing, &accepting}) {
            session.installation.smtpServer = server->hostAndPort();
            sent.push_back(transmittals::mailTransmittal(session, runningNumber(12), "eng@struct.example.com",
                                                         "000012  "));
        }
    });
    driver.expectForm("Notice");
    // Caption and label are searched as one text, so it does not matter which of them carries the
    // server's answer.
    EXPECT_THAT(driver.caption() + driver.frontWindow().findChild<QLabel*>()->text().toStdString(),
                HasSubstr("554 Message rejected"));
    driver.key("Return");
    EXPECT_TRUE(driver.finished());
    // A failed mail answers false and does not throw, so the loop goes on and the second mail is
    // still sent.
    EXPECT_THAT(sent, testing::ElementsAre(false, true));
    EXPECT_EQ(accepting.messages().size(), 1u);
}

} // namespace
} // namespace korlith::test
