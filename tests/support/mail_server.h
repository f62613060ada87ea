#pragma once

#include "support/peer.h"

namespace korlith::test {

/// A message as Python's mail parser understood it, its texts in Windows-1252.
struct ReceivedMail {
    std::string sender;
    /// Those of the envelope, joined by commas.
    std::string recipients;
    std::string senderName;
    std::string subject;
    std::string body;
    std::string attachmentName;
    /// Such as "text/html; windows-1252".
    std::string attachmentType;
    std::string attachment;
    /// The message as it travelled.
    std::string raw;
};

/// aiosmtpd on loopback.
class MailServer {
public:
    enum class Manner { Accepts, RefusesRecipient, RefusesMessage, Silent, NeverConfirms };

    explicit MailServer(Manner manner = Manner::Accepts);

    const std::string& hostAndPort() const { return peer_.hostAndPort(); }
    /// Every message accepted so far.
    std::vector<ReceivedMail> messages();

private:
    Peer peer_;
};

} // namespace korlith::test
