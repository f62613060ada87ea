/*
 * Backs up a project by zipping its data folder in place, copying the archive to the target and
 * comparing the two files byte for byte. backUp checks the target first, takes the project through
 * holdProject, asks for confirmation and then hands its batch lines to runArchiveBatch. The hold
 * is a local of backUp, so it spans the zipping, the comparison and the storing of the date. That
 * date is written only after the comparison has succeeded.
 */
#include "maintenance/back_up.h"

#include "core/configuration.h"
#include "core/file_helpers.h"
#include "database/code_lookups.h"
#include "maintenance/restore.h"
#include "maintenance/zip_commands.h"
#include "platform/base/text.h"

#include <algorithm>

namespace korlith::maintenance {

std::string archiveName(const Session& session) {
    return archiveStem(session.project.project) + ".ZIP";
}

std::string folderAsCompared(std::string_view folder) {
    return upper(trimRight(folder));
}

bool isWithinDataFolder(const Session& session, std::string_view folder) {
    const std::string data = upper(session.project.dataLocation);
    const std::string compared = folderAsCompared(folder);
    // The prefix test settles the plain case without asking the file system: with data in
    // "C:\K\P1\", a folder given as "c:\k\p1\old\" is compared in upper case and found inside.
    if (compared.starts_with(data))
        return true;
    bool within = false;
    // A folder reached by another name, such as a link, needs the file system's answer; when that
    // call fails, the result stays false.
    attempt([&] { within = session.files.liesWithin(compared, session.project.dataLocation); });
    return within;
}

namespace {

constexpr char exclusiveUseText[] =
    "Sorry - unable to get exclusive use of database.\r\n\r\nGet all other users to exit Korlith and retry";

/// Whether the copy at `to` has the same bytes as `from`, read a large run at a time.
bool arrivedWhole(const os::FileSystem& files, const std::string& from, const std::string& to) {
    // Stays false unless the loop reaches the end of both files, so a file that cannot be opened
    // or read counts as not arrived.
    bool same = false;
    attempt([&] {
        const os::File source = files.open(from, os::Access::Read), copy = files.open(to, os::Access::Read);
        std::string mine(os::largeTransfer, '\0'), theirs(os::largeTransfer, '\0');
        for (uint64_t offset = 0;; offset += mine.size()) {
            const size_t size = source.read(offset, mine);
            // Sizes are compared before contents, which also catches a copy that is shorter or
            // longer. At the end both reads must give 0, so extra bytes in the copy still fail
            // here.
            if (copy.read(offset, theirs) != size || mine.compare(0, size, theirs, 0, size) != 0)
                return;
            if (size == 0)
                break;
        }
        same = true;
    });
    return same;
}

/// Erases the files in the folder that match any of the patterns, from one listing.
void eraseMatching(const os::FileSystem& files, const std::string& folder,
                   std::initializer_list<std::string_view> patterns) {
    for (const os::FileInfo& found : files.list(folder))
        if (!found.isFolder && std::ranges::any_of(patterns, [&](std::string_view pattern) {
                return os::matchesPattern(found.name, pattern);
            }))
            files.erase(folder + found.name);
}

} // namespace

void holdProject(Session& session, std::optional<HeldProject>& held,
                 std::initializer_list<std::string_view> opened) {
    // The session's own tables must be closed first, since the hold asks for every table to
    // itself.
    session.closeDatabase();
    try {
        held.emplace(session.engine, session.project.dataLocation, exclusiveUseText, opened);
    } catch (const ProjectInUse&) {
        throw Refusal(exclusiveUseText, "Problem");
    }
}

bool runArchiveBatch(Session& session, std::string_view fileName,
                     const std::function<std::vector<std::string>()>& prepare, batch::Console& console,
                     const std::string& folder) {
    bool ran = false;
    try {
        const std::vector<std::string> lines = prepare();
        const std::string batchFile = session.installation.whereAmI + std::string(fileName);
        writeBatchFile(session.files, batchFile, lines);
        ran = runBatch(session.files, batchFile, console);
    } catch (const Error&) {
        ran = false;
    }
    // Reached after a failed run as well, because the catch above turns an Error into false. A
    // failure to write the settings file does not change the answer.
    session.installation.exportPath = folder;
    attempt([&] { updateIniFile(session); });
    return ran;
}

BackUpOutcome backUp(Session& session, std::string_view target, const BackUpEvents& events) {
    const os::FileSystem& files = session.files;
    const std::string t = folderAsCompared(target);
    const std::string& d = session.project.dataLocation;
    // An empty target passes this test and is refused by the next one.
    if (!t.empty() && isWithinDataFolder(session, t))
        throw Refusal("Current and Back-Up Paths are the same!", "Error");
    // An empty target would name the current folder, which is the data folder.
    if (t.empty() || myFile(files, t + containerName))
        throw Refusal(
            std::string("Unable to Back-Up data because ") + systemName +
                " Database Exists in Back-Up Path.\r\n\r\nSELECT AN ALTERNATIVE BACK-UP PATH AND RETRY.",
            "Error");
    refuseInterruptedRestore(files, d);
    const std::string name = archiveName(session);
    session.task.warning = false;
    if (myFile(files, t + name)) {
        if (!events.replaceArchive())
            return BackUpOutcome::Stopped;
    }
    session.task.warning = true;

    std::optional<HeldProject> held;
    // POPPM is named here because the session's database is closed from now on, and the date at
    // the end is written through the held table.
    holdProject(session, held, {"POPPM"});
    if (!events.confirm("Back-Up this project to: " + t))
        return BackUpOutcome::Stopped;

    // Only the copy in the data folder goes before the run; the one at the target is replaced by COPY, which
    // writes beside it and takes its place only when the whole file has arrived.
    const std::string stem = archiveStem(session.project.project);
    const auto prepare = [&]() -> std::vector<std::string> {
        // The old archive must go before zipping: were it left and the zip step to fail, COPY
        // would carry it to the target and the comparison below would take it for this run's.
        files.erase(d + name);
        attempt([&] { files.eraseFolder(d + replacedFolder); });
        eraseMatching(files, d, {"*.TB*", "*.BAK"});
        return {
            "@ECHO OFF",
            "ECHO ** Zipping Up Data **",
            zipAddLine(session.installation, d + stem + ".zip", d),
            "Echo *** Insert Removable Disc In Selected Drive ***",
            "Pause",
            "COPY \"" + d + stem + ".ZIP\" \"" + t + stem + ".ZIP\"",
            "Echo *** Done ***",
            "Pause",
        };
    };
    const bool ran = runArchiveBatch(session, "BACKIT.BAT", prepare, *events.console, t);

    // The exit of the batch file alone does not prove a copy, so both archives are read back; a
    // missing one gives Unsuccessful too.
    if (!ran || !arrivedWhole(files, d + name, t + name))
        return BackUpOutcome::Unsuccessful;
    const table::Table poppm = held->table("POPPM");
    // The date goes only into an existing 0BK row; a project without one completes its back-up
    // with no date stored.
    if (poppm.find(POPPM::POPPM, CodeKey("0BK").fullKey()).onRow())
        writeCode(poppm, "0BK",
                  [&](table::Row& row) { row.set(POPPM::DESCRIP, session.dateText(session.clock.today())); });
    return BackUpOutcome::Completed;
}

} // namespace korlith::maintenance
