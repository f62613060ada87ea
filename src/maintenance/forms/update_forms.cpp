/*
 * Holds the screens for keeping the program and its projects up to date. One sets the folder
 * searched for updates, one checks on-line and follows the download, and one is a menu that opens
 * these and can also upgrade the structure of every listed project. They work on the shared
 * session: the folder is saved through the ini file, and the bulk upgrade points the session at
 * each project in turn. An update that has been handed over ends the program by exception.
 */
#include "maintenance/forms/update_forms.h"

#include "core/configuration.h"
#include "core/file_helpers.h"
#include "core/forms/structure_form.h"
#include "maintenance/forms/batch_console.h"
#include "maintenance/online_update.h"
#include "platform/base/text.h"
#include "projects/project_list.h"
#include "projects/workstation_settings.h"

namespace korlith::maintenance {

UpdateLocationForm::UpdateLocationForm(Session& session)
    : Form(session.desktop, "CHECKUPDATELOCATION", "Location to Check for System Updates"), session_(session),
      message_(messageLine()), folder_(textBox("UpdateLocation", 250)) {
    folder_.readOnly().shown(50);
    forms::Button& choose = magnifier("GetFolder", folder_, "Choose the folder", [this] { chooseFolder(); });
    // Clearing changes the box alone; the empty location takes effect when it is saved.
    forms::Button& clear = button("Clear", "Clear", [this] { folder_.setText(""); });
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("Location to Check for System Updates"),
        message_,
        forms::above("Location to Check for System Updates", forms::row({folder_, choose, clear})),
        forms::row({forms::stretch(), save, quit}),
    }));
    folder_.setText(session.installation.updateLocation);
    save.focus();
}

void UpdateLocationForm::chooseFolder() {
    std::optional<std::string> chosen;
    attempt([&] { chosen = desktop().chooseFolder("Location to Check for System Updates", folder_.text()); });
    // A cancelled chooser keeps the folder already shown; emptying it is left to "Clear".
    if (chosen)
        folder_.setText(*chosen);
}

void UpdateLocationForm::save() {
    // The session is changed first because updateIniFile is given nothing but the session to write
    // from.
    session_.installation.updateLocation = folder_.text();
    updateIniFile(session_);
    close();
}

OnlineUpdateForm::OnlineUpdateForm(Session& session)
    : Form(session.desktop, "ONLINEUPDATE", "Online Update Check"), session_(session),
      message_(messageLine()),
      check_(button("CheckNow", "&Check On-Line for an Update Now", [this] { check(); })),
      progressArea_(group("ProgressArea")), fileSize_(numberBox("FileSize", 0, 2'000'000'000)),
      downloaded_(numberBox("Downloaded", 0, 2'000'000'000)), percent_(numberBox("Percent", 0, 100)),
      started_(textBox("Started", 8)), remaining_(textBox("Remaining", 20)),
      squares_(add<forms::ProgressBar>("Progress")) {
    // These boxes show figures and take no input, so they are disabled for good.
    for (forms::Control* shown :
         std::initializer_list<forms::Control*>{&fileSize_, &downloaded_, &percent_, &started_, &remaining_})
        shown->setEnabled(false);
    progressArea_.holding(forms::column({
        forms::fields({
            {"File Size", fileSize_},
            {"Downloaded thus far", forms::row({downloaded_, percent_, forms::text("%")})},
            {"Started Download at", started_},
            {"Approx. Time Remaining", remaining_},
        }),
        forms::above("Progress", squares_),
    }));
    progressArea_.setVisible(false);
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("Online Update Check"),
        message_,
        forms::row({check_, forms::stretch(), quit}),
        progressArea_,
    }));
    check_.focus();
}

// Gives the user one chance to set the tool's location: if the tool is not found, the ZIPLOC
// screen is opened where it exists, and the search is then made again. The second result is final
// for this check, so closing that screen without setting a location answers false.
bool OnlineUpdateForm::zipToolReady() {
    if (projects::findZipTool(session_))
        return true;
    desktop().tell(std::string(systemName) + " Needs to know the location of the VELZIP program",
                   "Can't Check for Updates Without VELZIP");
    if (session_.screens.has(Screen::ZIPLOC))
        session_.open(Screen::ZIPLOC);
    return projects::findZipTool(session_);
}

// Called back when a download begins. It restarts the displayed time and the clock behind the
// estimate, so the time spent on the page request and the questions before it does not count
// towards the download speed.
void OnlineUpdateForm::startDownload() {
    progressArea_.setVisible(true);
    message_.setText("Downloading, please wait...");
    started_.setText(session_.clock.time());
    remaining_.setText("");
    squares_.setPercent(0);
    startedAt_ = std::chrono::steady_clock::now();
}

void OnlineUpdateForm::follow(const net::TransferProgress& progress) {
    // The expected size is the divisor below, so with a size of 0 the figures stay as they are.
    if (progress.expected == 0)
        return;
    fileSize_.setValue(static_cast<int64_t>(progress.expected));
    downloaded_.setValue(static_cast<int64_t>(progress.received));
    // Cut down to a whole number: 2 of 3 bytes gives 66, and 100 appears when everything expected
    // has arrived.
    const int percent = static_cast<int>(progress.received * 100 / progress.expected);
    percent_.setValue(percent);
    squares_.setPercent(percent);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    // Needs some data, to avoid dividing by zero, and half a second of running, as an estimate
    // from the first instant would jump about.
    if (progress.received > 0 && seconds > 0.5) {
        // Assumes that the rest comes at the average speed so far. With 250 of 1000 bytes after 10
        // seconds, 10 * 750 / 250 gives "30 seconds"; adding 0.5 before the cast rounds to the
        // nearest second.
        const double left = seconds * static_cast<double>(progress.expected - progress.received) /
                            static_cast<double>(progress.received);
        remaining_.setText(std::to_string(static_cast<int64_t>(left + 0.5)) + " seconds");
    }
}

void OnlineUpdateForm::check() {
    fileSize_.setValue(0);
    downloaded_.setValue(0);
    percent_.setValue(0);
    // The page's request is the first of the check, and the one that the area then times.
    started_.setText(session_.clock.time());
    remaining_.setText("");
    // Disabled while the check runs, so that it cannot be started a second time from within
    // itself; both ways out below must enable it again.
    check_.setEnabled(false);
    BatchConsole console(desktop(), "extractIT.BAT");
    UpdateOutcome outcome = UpdateOutcome::Ended;
    try {
        outcome = checkOnlineUpdate(
            session_,
            {[this](const std::string& text, const std::string& title) { desktop().tell(text, title); },
             [this](const std::string& text, const std::string& title) {
                 return desktop().askYesNo(text, title);
             },
             [this] { return zipToolReady(); }, [this] { startDownload(); },
             [this](const net::TransferProgress& progress) { follow(progress); }, &console,
             [this] { message_.clear(); }});
    } catch (...) {
        // The exception is passed on unchanged; this handler is here to give the button back.
        check_.setEnabled(true);
        throw;
    }
    message_.clear();
    check_.setEnabled(true);
    // Thrown after the form has been put in order, and outside the try block, so the handler above
    // does not see it.
    if (outcome == UpdateOutcome::HandedOver)
        throw ProgramEnd{};
}

SystemUpdatesForm::SystemUpdatesForm(Session& session)
    : Form(session.desktop, "SYSTEMUPDATES", "System Updates"), session_(session) {
    // Builds a menu button for a screen and disables it when the session has no such screen. The
    // lambda copies the screen value, because the parameter is gone by the time the button is
    // pressed.
    auto opener = [this](std::string_view name, std::string_view caption, Screen screen) -> forms::Button& {
        forms::Button& opens = button(name, caption, [this, screen] { session_.open(screen); }).wide(40);
        opens.setEnabled(session_.screens.has(screen));
        return opens;
    };
    forms::Button& location =
        opener("UpdateLocation", "Location to Check for &Updates", Screen::CHECKUPDATELOCATION);
    forms::Button& online = opener("OnlineUpdate", "Check On-line for Updates", Screen::ONLINEUPDATE);
    forms::Button& history =
        opener("ModificationHistory", "Show Modification History", Screen::ModificationHistory);
    forms::Button& all = button("UpdateAll", "Update All Projects to Current Version", [this] {
                             updateAllProjects();
                         }).wide(40);
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("System Updates"),
        location,
        online,
        history,
        all,
        forms::row({forms::stretch(), quit}),
    }));
    location.focus();
}

void SystemUpdatesForm::updateAllProjects() {
    // Both questions need a yes; a no to the first skips the second, and nothing in the session
    // has been touched yet.
    if (!desktop().askYesNo("Update ALL Project Structures to this version", "Update") ||
        !desktop().askYesNo("If You Insist", "Are You Sure"))
        return;
    // However the run ends, the session is left as it was before it.
    struct Restore {
        Session& session;
        // A copy and not a reference, because the loop overwrites the session's own value for each
        // project.
        const std::string dataLocation;
        ~Restore() {
            session.closeDatabase();
            session.updStru = false;
            session.userId = "C";
            session.project.dataLocation = dataLocation;
        }
    } restore{session_, session_.project.dataLocation};
    session_.userId = "C";
    session_.updStru = true;
    // The paths are gathered before any upgrade starts, so no cursor on the project list is in use
    // while the session moves from project to project.
    std::vector<std::string> folders;
    for (table::Cursor& row : projects::openProjectList(session_).rows(projects::DTAFILES::DTAFILES))
        folders.push_back(row.trimmed(projects::DTAFILES::PATH));
    try {
        for (const std::string& folder : folders) {
            // Entries with no path, a missing folder or no database container are passed over
            // without a message, so a stale entry does not stop the run.
            if (folder.empty() || !session_.files.folderExists(folder) ||
                !session_.files.fileExists(asFolder(folder) + containerName))
                continue;
            // The database of the previous project is closed before the location changes, so the
            // upgrade does not work on the old one.
            session_.closeDatabase();
            session_.project.dataLocation = asFolder(folder);
            updateStru(session_, true);
        }
    } catch (const Refusal& refusal) {
        // The projects before this one are upgraded; those after it are left for another run.
        desktop().tell(refusal.what(), refusal.title());
    } catch (const Error& failure) {
        // A project that cannot be read stops the run in the same way.
        desktop().tell(failure.what(), "Problem");
    }
    // The project list then shows its first project.
    session_.task.option = 1;
    close();
}

void showModificationHistory(Session& session) {
    const std::string& site = session.installation.updateSite;
    // A site of nothing but spaces counts as unset, as the address could not be built from it.
    if (trim(site).empty()) {
        session.desktop.tell(noUpdateSiteText, "Problem");
        return;
    }
    // The slash is added when the site does not end in one, so a setting with or without it leads
    // to the same page.
    browser(session.files, trim(site) + (trim(site).ends_with('/') ? "" : "/") + systemName + "ModLog.html");
}

} // namespace korlith::maintenance
