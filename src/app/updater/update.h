#pragma once

#include "platform/os/file_system.h"

#include <string>

namespace korlith::updater {

/// Waits for the Korlith of `programFolder` to end, replaces its program file in one step with the one that
/// line 17 of Korlith.INI points to, and starts it again. False when the update did not take.
///
/// The reason is then left in Korlith.ERR and the old program is started, which shows that text, erases the
/// file and looks for no update in that run. While an earlier reason lies there unread nothing is started, so
/// the two programs can never go on starting each other.
bool update(const os::FileSystem& files, const std::string& programFolder);

} // namespace korlith::updater
