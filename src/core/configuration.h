#pragma once

#include "core/session.h"

namespace korlith {

enum class IniFile { Read, Missing, Unreadable };

/// Reads Korlith.INI into the installation, whose values stay where the file has none. `printers` are the
/// installed printers' names: a printer that is no longer among them becomes "DEFAULT".
IniFile readIniFile(const os::FileSystem& files, Installation& installation,
                    const std::vector<std::string>& printers);
/// The same for the session: `dataLocation` becomes "MULTIPLE", the folder of the last attached file the
/// incoming folder, and the insert mode takes effect on the desktop at once.
IniFile readIniFile(Session& session, const std::vector<std::string>& printers);
/// Rewrites Korlith.INI whole, with the open project's folder `dataLocation`. An Error when it cannot be
/// written; the old file then stays.
void updateIniFile(const os::FileSystem& files, const Installation& installation,
                   std::string_view dataLocation);
inline void updateIniFile(const Session& session) {
    updateIniFile(session.files, session.installation, session.project.dataLocation);
}

/// The installation's own file beside Korlith.INI, for the settings that only an administrator changes.
inline constexpr char installationFile[] = "Korlith.CFG";
/// The password key that the program ships with.
inline constexpr char shippedPasswordKey[] =
    "d4e1a97c3b5f08e62d917ac4f0b3e58c6a0f2b7d19e4c8a35b6d0e7f1a2c9b84";
/// Reads Korlith.CFG, which is first written with the shipped values when it is missing. A setting that the
/// file lacks has its shipped value.
void readInstallationSettings(const os::FileSystem& files, Installation& installation);

/// SETTINGS.DBF in the program folder: values remembered from run to run, a key and a value of up to 30
/// characters. While another workstation has the table, nothing is saved and the default is read.
class RememberedSettings {
public:
    RememberedSettings(table::Engine& engine, std::string programFolder);
    explicit RememberedSettings(const Session& session)
        : RememberedSettings(session.engine, session.installation.whereAmI) {}

    void save(std::string_view key, std::string_view value) const;
    /// At its 30 characters when stored.
    std::string read(std::string_view key, std::string_view fallback) const;

private:
    std::optional<table::Table> open() const;

    table::Engine& engine_;
    std::string path_;
};

} // namespace korlith
