#pragma once

#include "core/session.h"

namespace korlith {

enum class IniFile { Read, Missing, Unreadable };

/// Reads Korlith.INI into the session, whose values stay where the file has no line, and sets
/// `dataLocation` to "MULTIPLE" in any case. `printers` are the installed printers' names: a printer that
/// is no longer among them becomes "DEFAULT". The insert mode takes effect on the desktop at once.
IniFile readIniFile(Session& session, const std::vector<std::string>& printers);
/// Rewrites Korlith.INI whole from the session. An Error when it cannot be written; the old file then stays.
void updateIniFile(const Session& session);

/// The installation's own file beside Korlith.INI, for the settings that only an administrator changes.
inline constexpr char installationFile[] = "Korlith.CFG";
/// The password key that the program ships with.
inline constexpr char shippedPasswordKey[] =
    "6b6f726c6974682d7368697070656420d4e1a97c3b5f08e62d917ac4f0b3e58c";
/// Reads Korlith.CFG, which is first written with the shipped values when it is missing. A setting that the
/// file lacks has its shipped value.
void readInstallationSettings(Session& session);

/// A value remembered in SETTINGS.DBF: a key and a value of up to 30 characters. While another workstation
/// has the table, nothing is saved and the default is read.
void saveSetting(const Session& session, std::string_view key, std::string_view value);
/// At its 30 characters when stored.
std::string readSetting(const Session& session, std::string_view key, std::string_view fallback);

/// The grid column widths that a screen remembers, starting from its own design widths.
std::vector<int> readColumnWidths(const Session& session, std::string_view screen, std::vector<int> widths);
/// Keeps each width above 0.
void saveColumnWidths(const Session& session, std::string_view screen, const std::vector<int>& widths);

} // namespace korlith
