#pragma once

#include "core/session.h"
#include "platform/batch/processor.h"

#include <functional>

namespace korlith::maintenance {

/// Where a restore asks the user and shows the batch file at work.
struct RestoreEvents {
    /// The warning screen: whether to go on.
    std::function<bool()> warn;
    /// "Restore Data from Back-up", Yes or No.
    std::function<bool(const std::string& text)> confirm;
    batch::Console* console = nullptr;
};

enum class RestoreOutcome {
    /// The user said No; nothing was touched.
    Stopped,
    /// The data folder holds the archive's files; the program must now end.
    Completed,
    /// The archive gave no whole database, or it could not be put in place; the project is as it was.
    Failed,
};

/// The folder inside the data folder that holds the project's files while a restore puts the archive's in
/// place. Found at the start of a back-up or restore, it means that a restore was cut short and that some of
/// the project's files may be only there, so both refuse until it has been looked into.
inline constexpr char holdingFolder[] = "$RESTORE.HLD\\";
/// What the holding folder is renamed to once the archive's files are all in place; it holds only the old
/// files and may be erased at any time.
inline constexpr char replacedFolder[] = "$RESTORE.OLD\\";

/// Refuses a back-up or restore of a data folder that holds the folder of a restore cut short.
void refuseInterruptedRestore(const os::FileSystem& files, std::string_view dataFolder);

/// The text of the box for a restore that left the project as it was.
extern const char restoreFailedText[];

/// Replaces the open project's files with those of the archive "<P>.ZIP" in `source`, through RESTIT.BAT,
/// which copies it into a staging folder under the temp folder and extracts it there. Refusals for a source
/// inside the data folder or holding a database, a missing archive, and a project in use.
///
/// The project is held for the whole run. The extracted set must hold the database container, and the tool
/// must have ended well, or an archive that was only partly extracted would be taken for whole; no extracted
/// entry may be a link. The database files, and whatever the archive would replace, are first moved to a
/// holding folder inside the data folder, so they never leave its drive; when putting the archive's files in
/// place fails at any step, they all come back and the project is as it was. `EXPORT_PATH` becomes the
/// source once the batch file has run.
RestoreOutcome restore(Session& session, std::string_view source, const RestoreEvents& events);

} // namespace korlith::maintenance
