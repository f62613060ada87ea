#pragma once

#include <string>

namespace korlith {

inline constexpr char systemName[] = "Korlith";
/// The program's version, as the structure version of a project is compared with it.
inline constexpr char version[] = "1.10      ";
/// Shown after the version.
inline constexpr char subVer[] = " ";
/// What `dataLocation` holds while no project is open.
inline constexpr char noDataLocation[] = "MULTIPLE";
/// The far-future date that newest-first sort keys use.
inline constexpr char lastDate[] = "31/12/2099";
/// The base name of the workstation's list of projects in `docLocation`.
inline constexpr char dtaFile[] = "POPFILES";
/// The temp folder of a copy that keeps the single-instance lock in the program folder.
inline constexpr char sharedTempDir[] = "C:\\TEMP\\Korlith\\";

/// The folders and settings of this copy of the program. Folders end in "\".
struct Installation {
    /// The program folder.
    std::string whereAmI;
    /// The folder of the workstation's project list and the word lists.
    std::string docLocation = "C:\\$WorkStation\\";
    /// False when the command line named `docLocation`.
    bool docDefault = true;
    /// True once a project has been looked for; line 1 of Korlith.INI is then always "MULTIPLE".
    bool multiData = false;
    /// The folder of the single-instance lock.
    std::string lockDir;
    /// The folder of work tables and generated pages. A copy with a lock folder of its own has a temp
    /// folder of its own below this one.
    std::string tempDir = sharedTempDir;

    /// The configuration file, in the program folder.
    std::string iniFile() const { return whereAmI + "Korlith.INI"; }

    // Korlith.INI keeps these; change one, then call updateIniFile().

    /// The folder last used by back-up, restore and the base data copy.
    std::string exportPath = "C:\\$INCOMING\\";
    std::string importPath = "C:\\$INCOMING\\";
    /// "DEFAULT" or empty for the system's default printer.
    std::string printerName = "DEFAULT";
    std::string graphPath = "C:\\$INCOMING\\";
    /// Where new project folders are made.
    std::string basePath;
    /// The zip tool's folder and file name.
    std::string zipPath, zipExe;
    std::string cpyShop = std::string(sharedTempDir) + "COPYSHOP.TXT";
    /// The description of the project picked last.
    std::string lastProject;
    std::string browser = "EXPLORER";
    /// A copy of the mail server's name, that name, and the sender's address.
    std::string smtpProg, smtpServer, smtpName;
    /// The folder of incoming documents.
    std::string incoming = "C:\\$INCOMING\\";
    /// The folder in which start-up looks for a newer program file.
    std::string updateLocation;
    bool insertMode = false;
    /// The document register opens with its find dialog.
    bool findDocument = false;

    // Korlith.CFG keeps these; only an administrator changes them.

    /// What the stored web-store passwords are sealed with.
    std::string passwordKey;
    /// The update site, its download folder, and the publisher's minisign public key.
    std::string updateSite, updateDownloadFolder, updatePublicKey;

    /// Whether e-mail buttons and options appear.
    bool canMail() const { return !smtpServer.empty() && !smtpName.empty(); }
};

} // namespace korlith
