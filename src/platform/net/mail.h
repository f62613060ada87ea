#pragma once

#include "platform/net/watch.h"
#include "platform/os/file_system.h"

#include <string>

namespace korlith::net {

struct Mail {
    std::string senderAddress;
    std::string senderName;
    std::string recipient;
    std::string subject;
    /// Plain text.
    std::string body;
    /// The path of the one attached file. A page or a text file is labelled as Windows-1252.
    std::string attachment;
};

/// Hands a message to the SMTP server "host" or "host:port", without a log-in. Whatever keeps the server from
/// accepting it is an Error whose text is fit to show. Nothing is sent when the attachment is missing, when
/// the sender or the recipient is anything but one address, or when a name or the subject has a line break.
void sendMail(const os::FileSystem& files, const std::string& server, const Mail& mail,
              const Watch& watch = {});

} // namespace korlith::net
