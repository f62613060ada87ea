#pragma once

#include "core/session.h"
#include "database/sole_use.h"
#include "platform/batch/processor.h"

#include <functional>

namespace korlith::maintenance {

/// Where a back-up asks the user and shows the batch file at work.
struct BackUpEvents {
    /// An archive of the project lies at the target already: whether to replace it.
    std::function<bool()> replaceArchive;
    /// "Back-Up this project to: T", Yes or No.
    std::function<bool(const std::string& text)> confirm;
    batch::Console* console = nullptr;
};

enum class BackUpOutcome {
    /// The user said No; nothing was touched.
    Stopped,
    /// This run's archive arrived whole at the target.
    Completed,
    Unsuccessful,
};

/// "<project number>.ZIP", as archiveStem() makes the number safe.
std::string archiveName(const Session& session);

/// Zips the open project's data folder into "<P>.zip" there, and copies that to `target` through BACKIT.BAT.
/// Refusals for a target inside the data folder, a target holding a database, and a project in use. The
/// project is held (its lock and every table to itself) from before the archive is made until the date of
/// the back-up is stored, so nobody writes a table half into the archive. An earlier archive at the target
/// is only ever replaced by a complete copy of the new one, so a failed back-up leaves the last good copy.
/// `EXPORT_PATH` becomes the target once the batch file has run, whatever its outcome.
BackUpOutcome backUp(Session& session, std::string_view target, const BackUpEvents& events);

/// The target, or a restore's source, as the run compares it: trimmed and in upper case.
std::string folderAsCompared(std::string_view folder);
/// Whether a folder is the data folder or lies inside it, whatever the letter case, also through links.
bool isWithinDataFolder(const Session& session, std::string_view folder);

/// Closes the open project and takes it for this run alone, into `held`, with the tables named in `opened`
/// open: a Refusal, "Sorry - unable to get exclusive use of database.", when another workstation has it open.
void holdProject(Session& session, std::optional<HeldProject>& held,
                 std::initializer_list<std::string_view> opened = {});

/// Makes and runs a back-up's or restore's batch file in the program folder: `prepare` does what must come
/// before and answers the lines. A failure on the way counts as a failed run. Whatever the outcome,
/// `EXPORT_PATH` becomes `folder`.
bool runArchiveBatch(Session& session, std::string_view fileName,
                     const std::function<std::vector<std::string>()>& prepare, batch::Console& console,
                     const std::string& folder);

} // namespace korlith::maintenance
