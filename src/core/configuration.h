#pragma once

#include "core/session.h"

namespace korlith {

/// Reads Korlith.INI into `session.installation`; false when there is none. `printers` are the names of
/// the installed printers. A file that cannot be read is an Error.
bool readIniFile(Session& session, const std::vector<std::string>& printers);
/// Rewrites Korlith.INI from `session.installation`.
void updateIniFile(const Session& session);

/// Reads Korlith.CFG, which is first written with the shipped values when it is missing.
void readInstallationSettings(Session& session);

/// A value remembered in SETTINGS.DBF. While the table cannot be had, nothing is saved and the default is
/// read.
void saveSetting(const Session& session, std::string_view key, std::string_view value);
std::string readSetting(const Session& session, std::string_view key, std::string_view fallback);

} // namespace korlith
