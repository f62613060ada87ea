/*
 * Sends one prepared mail to a mail server run by the test and compares the message received, part
 * by part, with the one given. The fixture holds a sound mail and writes its attachment to the
 * scratch home; tests change single members before sending. Failures are gathered as text through
 * one helper, so a test can check the wording. The server's manner decides whether it accepts,
 * refuses or stays silent.
 */
#include "platform/net/mail.h"

#include "support/failure_of.h"
#include "support/mail_server.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Manner = MailServer::Manner;

class MailSender : public testing::Test {
protected:
    // The body runs after all members are initialised, so page and mail are ready here although
    // they are declared further down.
    MailSender() { home.files.write(mail.attachment, page); }

    std::string failureThrough(const std::string& server, const net::Watch& watch = {}) {
        return failureOf([&] { net::sendMail(home.files, server, mail, watch); });
    }

    ScratchHome home;
    // The literal is split after \xE7 because the letters a, d and e would be read as more hex
    // digits. The page mixes both kinds of line end, and its 2000 blanks make a line longer than
    // SMTP lets through unencoded.
    const std::string page = "\r\n<p>Fa\xE7"
                             "ade \x80</p>\n" +
                             std::string(2000, ' ');
    // The padding at the ends must be dropped from the recipient but kept in the subject and body.
    // The body also has a line with a lone dot, which in SMTP would end the message if it were
    // sent as it is.
    net::Mail mail{.senderAddress = "control@example.com",
                   .senderName = "control@example.com",
                   .recipient = "o'neil@example.org  ",
                   .subject = "KORLITH TRANSMITTAL NOTE 000012  ",
                   .body = "From :\r\nM\xFCller & Co   \r\n.\r\n\r\n",
                   .attachment = "C:\\12.HTM"};
};

TEST_F(MailSender, DeliversTheTextAndThePageUnchanged) {
    MailServer server;
    net::sendMail(home.files, server.hostAndPort(), mail);

    const ReceivedMail received = server.messages().at(0);
    EXPECT_EQ(received.sender, "control@example.com");
    EXPECT_EQ(received.senderName, "control@example.com");
    EXPECT_EQ(received.recipients, "o'neil@example.org");
    EXPECT_EQ(received.subject, mail.subject);
    EXPECT_EQ(received.body, mail.body);
    EXPECT_EQ(received.attachmentName, "12.HTM");
    EXPECT_EQ(received.attachmentType, "text/html; windows-1252");
    EXPECT_EQ(received.attachment, page);
    EXPECT_THAT(received.raw, testing::ContainsRegex("Date: [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} 2"));
}

TEST_F(MailSender, EncodesHeadersBeyondAscii) {
    MailServer server;
    mail.senderName = "\"Zo\xEB\"";
    // An underscore, an equals sign and a question mark have meanings of their own inside an
    // encoded header, so they must be encoded too. The length forces the header to be folded and
    // joined again without loss.
    mail.subject = "Fa\xE7"
                   "ade_plans \x80 = 100%? and a tail that needs more than one line";
    net::sendMail(home.files, server.hostAndPort(), mail);

    const ReceivedMail received = server.messages().at(0);
    EXPECT_EQ(received.senderName, mail.senderName);
    EXPECT_EQ(received.subject, mail.subject);
    // The parameter is unsigned because, where char is signed, bytes above 127 would be negative
    // and pass the test.
    EXPECT_TRUE(std::ranges::all_of(received.raw, [](unsigned char byte) { return byte < 128; }));
}

TEST_F(MailSender, SendsNothingThatCouldReachSomeoneElseOrLacksItsAttachment) {
    // Each case names the member to spoil, the value to put there and a part of the expected
    // complaint.
    const struct {
        std::string net::Mail::*member;
        std::string value;
        std::string complaint;
    } cases[] = {
        {&net::Mail::recipient, "a@example.org, b@example.org", "not a single e-mail address"},
        {&net::Mail::recipient, "a@example.org;b", "not a single e-mail address"},
        {&net::Mail::recipient, "a@example.org\r\nRSET", "not a single e-mail address"},
        {&net::Mail::recipient, "", "not a single e-mail address"},
        {&net::Mail::senderAddress, "a@example.org b@example.org", "not a single e-mail address"},
        {&net::Mail::senderName, "A\nBcc: b@example.org", "line break"},
        {&net::Mail::subject, "Note\rBcc: b@example.org", "line break"},
        {&net::Mail::attachment, "C:\\13.HTM", "C:\\13.HTM is missing"},
    };
    MailServer server;
    for (const auto& [member, value, complaint] : cases) {
        // Only one member is wrong at a time: the sound value is kept here and put back after the
        // attempt.
        const std::string sound = std::exchange(mail.*member, value);
        EXPECT_THAT(failureThrough(server.hostAndPort()), HasSubstr(complaint)) << value;
        mail.*member = sound;
    }
    EXPECT_THAT(failureThrough("user@" + server.hostAndPort()), HasSubstr("not the name or address"));
    // None of the nine attempts may have delivered anything.
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(MailSender, ReportsARefusalInTheServersWords) {
    // The temporary server lives until the end of the whole statement, so it is still there while
    // the mail is sent. The server's own reply must close the message.
    EXPECT_THAT(failureThrough(MailServer(Manner::RefusesRecipient).hostAndPort()),
                testing::EndsWith("550 No such user here"));
    EXPECT_THAT(failureThrough(MailServer(Manner::RefusesMessage).hostAndPort()),
                testing::EndsWith("554 Message rejected"));
    EXPECT_THAT(failureThrough("127.0.0.1:1"), HasSubstr("could not be sent"));
}

TEST_F(MailSender, GivesUpOnASilentServerAndKeepsItsCallerAliveMeanwhile) {
    for (const Manner manner : {Manner::Silent, Manner::NeverConfirms}) {
        // Counted afresh for each manner, so both waits must report progress more than once within
        // their 400 ms of silence.
        int reports = 0;
        const net::Watch watch{.onProgress = [&](const auto&) { ++reports; }, .longestSilence = 400ms};
        EXPECT_THAT(failureThrough(MailServer(manner).hostAndPort(), watch),
                    HasSubstr("did not answer in time"));
        EXPECT_GT(reports, 1);
    }
}

} // namespace
} // namespace korlith::test
