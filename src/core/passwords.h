#pragma once

#include "core/installation.h"

#include <string_view>

// The web store's and the proxy's passwords are kept sealed under the installation's password key: the
// key text is hashed into the key of an authenticated cipher, and the sealed form is marked, so that a
// plain value stored by an earlier version still reads as itself.

namespace korlith {

/// What the sealed form begins with.
inline constexpr char sealMark[] = "$KS1$";

/// The protected form in which a password is stored; an empty password stays empty.
std::string sealPassword(const Installation& installation, std::string_view password);
/// Also reads the plain value of an earlier version. Empty when it was sealed under another key or damaged.
std::string openPassword(const Installation& installation, std::string_view stored);
/// Whether a stored value is sealed but cannot be opened with this installation's key.
bool isUnopenable(const Installation& installation, std::string_view stored);

} // namespace korlith
