#pragma once

#include "core/session.h"
#include "platform/batch/processor.h"
#include "platform/net/watch.h"

#include <functional>

namespace korlith::maintenance {

/// What the update information page KorlithLatest.html names. A tag's value is taken from its 10th
/// character on, unchanged; the last line of a tag counts.
struct UpdatePage {
    std::string product, version, subVer;
};
UpdatePage readUpdatePage(std::string_view page);

/// Whether the page names a newer version of this program: its product begins with the system name, letter
/// case counting, and its version and sub-version sort after ours as text (so 1.2 comes after 1.10).
bool namesNewerVersion(const UpdatePage& page);

/// "Korlith", the version without its dots, the sub-version and ".zip".
std::string updateArchiveName(const UpdatePage& page);
/// The archive's address: the update site, its download folder, and the name as one encoded segment, so that
/// nothing on the page can lead elsewhere.
std::string updateArchiveAddress(const Installation& installation, const UpdatePage& page);

/// Where an update check asks and tells the user.
struct UpdateEvents {
    std::function<void(const std::string& text, const std::string& title)> tell;
    std::function<bool(const std::string& text, const std::string& title)> ask;
    /// Makes sure of the zip tool, asking for it when it cannot be found; false when it is still missing.
    std::function<bool()> zipToolReady;
    /// The download has been accepted and starts.
    std::function<void()> downloading;
    /// Follows the download of the archive.
    std::function<void(const net::TransferProgress&)> progress;
    batch::Console* console = nullptr;
    /// The reply to the archive's request has come, whole or not.
    std::function<void()> downloaded;
};

enum class UpdateOutcome {
    /// The check ended with a message; the program goes on.
    Ended,
    /// The updater has been started; the program must end at once.
    HandedOver,
};

/// The on-line update check. A newer version is downloaded into the temp folder with its signature
/// "<archive>.minisig" (an earlier archive there stays until the new one has come whole), and nothing is
/// taken out of it unless that signature verifies under the publisher's key and its trusted comment names the
/// announced version ("Korlith 1.11"), newer than this program. The program file is then extracted by
/// extractIT.BAT and must be the one in the verified bytes, or all that the zip tool wrote is erased with the
/// archive. The verified bytes, not the unpacked file, are then written whole into the update folder when
/// one is set (a failed write is told, and nothing is handed over), else into the shared temp folder, and
/// Korlith.PAR and Korlith.INI are written for the updater, which is then started.
UpdateOutcome checkOnlineUpdate(Session& session, const UpdateEvents& events);

/// "No update site is set ...", shown when the installation names none.
extern const char noUpdateSiteText[];

} // namespace korlith::maintenance
