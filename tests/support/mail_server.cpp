/*
 * Runs a mail server script as a peer, told by a word how to behave, and fetches the mails it
 * received.
 */
#include "support/mail_server.h"

namespace korlith::test {
namespace {

// Indexed by Manner, so the order must be that of its enumerators.
constexpr const char* mannerNames[] = {"accepts", "refuses-recipient", "refuses-message", "silent",
                                       "never-confirms"};

} // namespace

MailServer::MailServer(Manner manner) : peer_("mail_server.py", {mannerNames[static_cast<int>(manner)]}) {}

std::vector<ReceivedMail> MailServer::messages() {
    std::vector<ReceivedMail> messages;
    // Each row must hold at least nine words, in the order of ReceivedMail's fields.
    for (const Peer::Words& row : peer_.call("messages"))
        messages.push_back({row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8]});
    return messages;
}

} // namespace korlith::test
