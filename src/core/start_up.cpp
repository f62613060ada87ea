#include "core/start_up.h"

#include "core/command_line.h"
#include "core/configuration.h"
#include "core/file_helpers.h"
#include "core/main_loop.h"
#include "core/notices.h"
#include "core/printers.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/process.h"
#include "platform/spell/spell_check.h"
#include "platform/spell/word_lists.h"

namespace korlith {

namespace {

/// Korlith.PAR, left by an update, names the project-list folder.
void takeHandOver(Session& session) {
    os::FileSystem& files = session.files;
    const std::string handOver = session.installation.whereAmI + "Korlith.PAR";
    if (!files.fileExists(handOver))
        return;
    session.installation.docLocation = files.read(handOver);
    files.erase(handOver);
}

/// An earlier installation kept Korlith.INI in the Windows folder.
void takeOverIniFile(Session& session) {
    const std::string windowsFolder = os::environmentValue("WINDIR");
    if (windowsFolder.empty())
        return;
    const std::string old = asFolder(windowsFolder) + "Korlith.INI";
    os::FileSystem& files = session.files;
    if (!files.fileExists(old))
        return;
    files.write(session.installation.whereAmI + "Korlith.INI", files.read(old));
    files.erase(old);
}

void holdSingleInstanceLock(Session& session, os::File& lock) {
    try {
        lock = session.files.hold(session.installation.lockDir + "Korlith.HDL");
    } catch (const Error&) {
        show(session.desktop, alreadyLoaded());
        throw ProgramEnd{};
    }
}

void writeResource(Session& session, const Resources& resources, std::string_view name, std::string_view file,
                   bool always) {
    const std::string path = session.installation.whereAmI + std::string(file);
    if (!always && session.files.fileExists(path))
        return;
    os::Replacement replacement(session.files, path);
    replacement.append(resources(name));
    replacement.makeExecutable();
    replacement.commit();
}

void makeFolder(Session& session, const std::string& folder, WorkingFolder which) {
    attempt([&] { session.files.makeFolder(folder); });
    if (!session.files.folderExists(folder))
        show(session.desktop, folderNotMade(which, folder));
}

/// Whether the update folder holds a newer program file than the one running.
bool updateWaiting(Session& session) {
    const std::string& folder = session.installation.updateLocation;
    const os::FileSystem& files = session.files;
    const std::optional<os::FileInfo> waiting = files.info(folder + "Korlith.EXE");
    const std::optional<os::FileInfo> running = files.info(session.installation.whereAmI + "Korlith.EXE");
    if (!waiting || !running || waiting->isFolder || running->isFolder)
        return false;
    return waiting->date > running->date || (waiting->date == running->date && waiting->time > running->time);
}

/// Hands over to the updater when a newer program file waits; the program then ends.
void checkForUpdate(Session& session) {
    if (session.installation.updateLocation.empty())
        return;
    const std::string updater = session.installation.whereAmI + "KorlithUpdater.EXE";
    bool handOver = false;
    attempt([&] { handOver = updateWaiting(session) && session.files.fileExists(updater); });
    if (!handOver)
        return;
    session.files.write(session.installation.whereAmI + "Korlith.PAR", session.installation.docLocation);
    os::startProgram(session.files, updater);
    throw ProgramEnd{};
}

/// The updater leaves the reason for an update that did not take in Korlith.ERR; it is shown once, and no
/// update is looked for in that run.
bool reportFailedUpdate(Session& session) {
    const std::string reasonFile = session.installation.whereAmI + "Korlith.ERR";
    if (!session.files.fileExists(reasonFile))
        return false;
    std::string reason;
    attempt([&] { reason = session.files.read(reasonFile); });
    session.desktop.tell(reason, "Problem");
    attempt([&] { session.files.erase(reasonFile); });
    return true;
}

} // namespace

void startUp(Session& session, const std::vector<std::string>& arguments, const Resources& resources) {
    // `USUAL`: what no step expects is shown, and ends the program unless a printer failed.
    session.desktop.errorHandler = [&desktop = session.desktop](const std::exception& failure) {
        const Verdict verdict = judgeFailure(failure);
        show(desktop, verdict.notice);
        if (verdict.endsProgram)
            throw ProgramEnd{1};
    };
    Installation& installation = session.installation;
    applyCommandLine(installation, readCommandLine(arguments));

    forms::Desktop& desktop = session.desktop;
    desktop.showSplash();
    desktop.showMainWindow();
    desktop.setCaption(systemName);

    takeHandOver(session);
    takeOverIniFile(session);
    desktop.insertMode = false;
    readInstallationSettings(session.files, installation);
    const std::vector<std::string> printers = desktop.installedPrinters();
    if (readIniFile(session, printers) == IniFile::Unreadable)
        show(desktop, configurationUnreadable());
    desktop.printer = configuredPrinter(installation, printers);

    holdSingleInstanceLock(session, session.singleInstanceLock);

    writeResource(session, resources, "VELZIP", "VELZIP.EXE", false);
    makeFolder(session, installation.docLocation, WorkingFolder::ProjectList);
    makeFolder(session, installation.incoming, WorkingFolder::Incoming);
    makeFolder(session, installation.tempDir, WorkingFolder::Temp);
    writeResource(session, resources, "UPDATER", "KorlithUpdater.EXE", true);
    if (session.files.folderExists(installation.docLocation)) {
        spell::createMissingWordLists(session.engine, installation.docLocation);
        desktop.spellChecker = [&session](std::string& text, const std::string& caption) {
            return spell::checkSpelling(session.desktop, session.engine, session.installation.docLocation,
                                        text, caption);
        };
    }

    if (!reportFailedUpdate(session))
        checkForUpdate(session);
}

int runSystem(Session& session, const std::vector<std::string>& arguments, const Resources& resources) {
    try {
        startUp(session, arguments, resources);
        runMainLoop(session);
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const std::exception& failure) {
        show(session.desktop, judgeFailure(failure).notice);
        return 1;
    }
    return 0;
}

} // namespace korlith
