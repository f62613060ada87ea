#pragma once

#include "core/installation.h"

#include <string_view>

namespace korlith {

/// The protected form in which a password is stored; an empty password stays empty.
std::string sealPassword(const Installation& installation, std::string_view password);
/// Also reads the plain value of an earlier version. Empty when it was sealed under another key or damaged.
std::string openPassword(const Installation& installation, std::string_view stored);

} // namespace korlith
