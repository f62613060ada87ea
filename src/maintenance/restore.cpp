#include "maintenance/restore.h"

#include "core/file_helpers.h"
#include "database/issue_journal.h"
#include "maintenance/back_up.h"
#include "maintenance/zip_commands.h"
#include "platform/base/text.h"

#include <set>

namespace korlith::maintenance {

const char restoreFailedText[] =
    "The back-up could not be restored: the archive did not give a whole database, or its files could not "
    "be put in place.\r\n\r\nThe project has not been changed.";

namespace {

/// The file names that make up a project's database in its folder, with the note of an issue run cut short,
/// which speaks of those tables.
constexpr std::string_view databasePatterns[] = {"*.DB*", "*.CDX", "*.DC*",         "*.FP*",
                                                 "*.TB*", "*.BAK", issueJournalName};
constexpr char lockFile[] = "LOCKED.DCT";

/// Every file below `folder`, as paths relative to it; an Error for a link.
void listFiles(const os::FileSystem& files, const std::string& folder, const std::string& below,
               std::vector<std::string>& found, std::vector<std::string>* folders = nullptr) {
    for (const os::FileInfo& entry : files.list(folder + below)) {
        if (entry.isLink)
            throw Error("The archive holds a link, " + below + entry.name + ", which is not restored.");
        if (entry.isFolder) {
            if (folders)
                folders->push_back(below + entry.name + '\\');
            listFiles(files, folder, below + entry.name + '\\', found, folders);
        } else {
            found.push_back(below + entry.name);
        }
    }
}

/// Whether a path lies in this run's own folders: a file of the archive there could take the place of one
/// of the project's held files, and go with it when the run is undone.
bool isWorkFile(std::string_view name) {
    const std::string_view top = name.substr(0, name.find('\\'));
    const auto folderNamed = [&](std::string_view folder) {
        return equalsIgnoringCase(top, folder.substr(0, folder.size() - 1));
    };
    return folderNamed(holdingFolder) || folderNamed(replacedFolder);
}

bool isDatabaseFile(std::string_view name) {
    if (equalsIgnoringCase(name, lockFile))
        return false;
    for (std::string_view pattern : databasePatterns)
        if (os::matchesPattern(name, pattern))
            return true;
    return false;
}

/// Moves files aside into the holding folder and puts the staged ones in their place, or undoes all of it.
class Replacement {
public:
    Replacement(const os::FileSystem& files, std::string data, std::string staging)
        : files_(files), data_(std::move(data)), staging_(std::move(staging)),
          holding_(data_ + holdingFolder) {}

    void run(const std::string& archive) {
        std::vector<std::string> staged, stagedFolders;
        listFiles(files_, staging_, "", staged, &stagedFolders);
        std::erase_if(staged, [&](const std::string& name) {
            return equalsIgnoringCase(name, archive) || isWorkFile(name);
        });
        std::erase_if(stagedFolders, isWorkFile);

        // The names at the top of the data folder are known from its listing; only those below are looked
        // for.
        std::vector<std::string> aside;
        std::set<std::string> topFiles;
        for (const os::FileInfo& entry : files_.list(data_)) {
            if (entry.isFolder)
                continue;
            topFiles.insert(upper(entry.name));
            if (isDatabaseFile(entry.name) || equalsIgnoringCase(entry.name, archive))
                aside.push_back(entry.name);
        }
        for (const std::string& name : staged) {
            const bool isTop = !contains(name, "\\");
            if ((isTop ? topFiles.contains(upper(name)) : files_.fileExists(data_ + name)) &&
                std::none_of(aside.begin(), aside.end(),
                             [&](const std::string& other) { return equalsIgnoringCase(other, name); }))
                aside.push_back(name);
        }

        files_.makeFolder(holding_);
        for (const std::string& name : aside) {
            if (contains(name, "\\"))
                files_.makeFolder(myFullPath(holding_ + name));
            files_.moveHeld(data_ + name, holding_ + name);
            held_.push_back(name);
        }
        for (const std::string& folder : stagedFolders)
            if (!files_.folderExists(data_ + folder)) {
                files_.makeFolder(data_ + folder);
                made_.push_back(data_ + folder);
            }
        // Every name is free by now: what was there is in the holding folder. A copy cut short is erased, and
        // the run undone, so each is written in place; each is on the disk before the old files may go.
        for (const std::string& name : staged) {
            files_.copyToNew(staging_ + name, data_ + name);
            copied_.push_back(name);
        }
    }

    /// Back as it was, as far as the disk allows: each step is tried on its own. The holding folder goes only
    /// when every file in it has gone back.
    void undo() {
        for (const std::string& name : copied_)
            attempt([&] { files_.erase(data_ + name); });
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder)
            attempt([&] { files_.eraseFolder(*folder); });
        bool back = true;
        for (const std::string& name : held_)
            back = attempt([&] { files_.moveHeld(holding_ + name, data_ + name); }) && back;
        if (back)
            attempt([&] { files_.eraseFolder(holding_); });
    }

    /// Every file of the archive is in place, so the old ones may go. Those of the held project go while the
    /// hold lasts, for nobody else can have them; any other is claimed first, and stays while someone holds
    /// it.
    void finish(std::optional<HeldProject>& held) {
        const std::string replaced = data_ + replacedFolder;
        attempt([&] { files_.eraseFolder(replaced); });
        // Old files that someone still holds keep an earlier restore's folder; this run's go inside it.
        std::string target = replaced;
        for (int n = 1; files_.folderExists(target); ++n)
            target = replaced + std::to_string(n) + '\\';
        // The folder is renamed even while someone holds one of the old files in it, so that it never
        // stands for a restore cut short; then it is left to be erased later.
        const bool moved = attempt([&] { files_.moveHeld(holding_, target); });
        if (moved) {
            for (const std::string& name : held_)
                if (held->covers(name))
                    attempt([&] { files_.eraseHeld(target + name); });
        }
        held.reset();
        attempt([&] { files_.eraseFolder(moved ? replaced : holding_); });
    }

private:
    const os::FileSystem& files_;
    std::string data_, staging_, holding_;
    std::vector<std::string> held_, made_, copied_;
};

/// Whether nobody else can make a file or folder of that name in the project's folder while the restore holds
/// it: the held project's own files, and the folders that a restore keeps old files in, which only a restore
/// makes.
bool isRestoresOwn(const std::optional<HeldProject>& held, std::string_view name) {
    const std::string named = upper(name) + '\\';
    const std::string_view replaced(replacedFolder);
    return (held && held->covers(name)) || named == holdingFolder ||
           named.starts_with(replaced.substr(0, replaced.size() - 1));
}

/// An empty folder under the temp folder for the archive to be extracted in, never one that the source lies
/// in: making it empty would erase the very back-up to be restored.
std::string stagingFolder(const std::string& tempDir, const std::string& source) {
    const std::string inside = tempDir + "RESTORE\\";
    return source.starts_with(upper(inside)) ? tempDir + "RESTORE.NEW\\" : inside;
}

} // namespace

void refuseInterruptedRestore(const os::FileSystem& files, std::string_view dataFolder) {
    const std::string holding = std::string(dataFolder) + holdingFolder;
    if (files.folderExists(holding))
        throw Refusal(
            "A restore of this project was cut short. Some of the project's earlier files may be only "
            "in the folder:\r\n" +
                holding + "\r\n\r\nPut back what is missing from there, then erase that folder and retry.",
            "Problem");
}

RestoreOutcome restore(Session& session, std::string_view source, const RestoreEvents& events) {
    const os::FileSystem& files = session.files;
    const std::string s0 = folderAsCompared(source);
    const std::string& d = session.project.dataLocation;
    if (!s0.empty() && isWithinDataFolder(session, s0))
        throw Refusal("Current and Path to Restore From are the same!", "Error");
    if (s0.empty() || myFile(files, s0 + containerName))
        throw Refusal(std::string(systemName) + " Database Exists in Path to Restore From", "Error");
    const std::string name = archiveName(session);
    if (!myFile(files, s0 + name))
        throw Refusal(std::string(systemName) + " Can't find the Back-Up File:\r\n[" + s0 + name + "]",
                      "Back-Up File Not Found");
    refuseInterruptedRestore(files, d);
    session.task.warning = events.warn();
    if (!session.task.warning || !events.confirm("Restore Data from Back-up"))
        return RestoreOutcome::Stopped;

    std::optional<HeldProject> held;
    holdProject(session, held);

    const std::string staging = stagingFolder(session.installation.tempDir, s0);
    const auto prepare = [&]() -> std::vector<std::string> {
        files.eraseFolder(staging);
        files.makeFolder(staging);
        return {
            "@ECHO OFF",
            "ECHO ** Copying Data **",
            "COPY \"" + s0 + name + "\" \"" + staging + name + "\"",
            zipExtractLine(session.installation, staging + name, staging),
            "Echo *** Done ***",
            "Pause",
        };
    };
    const bool ran = runArchiveBatch(session, "RESTIT.BAT", prepare, *events.console, s0);

    // A tool that failed part-way may have extracted the container and not the rest.
    if (!ran || !files.fileExists(staging + containerName)) {
        held.reset();
        attempt([&] { files.eraseFolder(staging); });
        return RestoreOutcome::Failed;
    }
    // Nobody else may make or change the held project's files while it is held, so the folder's names, and
    // those of the holding folder made in it, are kept for the replacement rather than looked up again for
    // each file; any other name missing there is looked for afresh.
    const os::KeptNames kept(files, {d}, [&](std::string_view name) { return isRestoresOwn(held, name); });
    Replacement replacement(files, d, staging);
    try {
        replacement.run(name);
    } catch (const Error&) {
        replacement.undo();
        held.reset();
        attempt([&] { files.eraseFolder(staging); });
        return RestoreOutcome::Failed;
    }
    replacement.finish(held);
    attempt([&] { files.eraseFolder(staging); });
    return RestoreOutcome::Completed;
}

} // namespace korlith::maintenance
