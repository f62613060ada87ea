#pragma once

#include "platform/net/mail.h"

#include <string>
#include <vector>

namespace korlith::net {

/// The address without blanks at either end; an Error unless it is exactly one plain e-mail address.
std::string checkedAddress(const std::string& address);
/// The header lines of a message that is sent now; an Error when one of its texts could add another line.
std::vector<std::string> mailHeaders(const Mail& mail);

} // namespace korlith::net
