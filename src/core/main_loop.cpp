#include "core/main_loop.h"

#include "core/configuration.h"
#include "core/file_helpers.h"
#include "core/forms/data_make_form.h"
#include "core/forms/main_menu_form.h"
#include "core/forms/make_tables_form.h"
#include "core/forms/structure_form.h"
#include "database/issue_journal.h"
#include "database/project_lock.h"
#include "platform/forms/desktop.h"

namespace korlith {

namespace {

/// `GET_DATALOCATION`: the project list; false when the user left it.
bool getDataLocation(Session& session) {
    session.open(Screen::PICKDATA);
    if (session.project.dataLocation.empty())
        return false;
    updateIniFile(session);
    return true;
}

/// Ends the program when another workstation is making, upgrading or packing the project.
void testProjectLock(Session& session) {
    const std::string& folder = session.project.dataLocation;
    if (clearStaleLock(session.files, folder))
        return;
    session.desktop.askOkCancel("System Is Locked - Try Later", folder + "\\LOCKED.DCT exists",
                                forms::Sign::None);
    throw ProgramEnd{};
}

/// Whether the folder holds a database now, made at the user's request when it had none.
bool haveDatabase(Session& session) {
    if (session.files.fileExists(containerPath(session.project.dataLocation)))
        return true;
    DataMakeForm question(session);
    question.run();
    if (!question.confirmed())
        return false;
    MakeTablesForm(session, true).run();
    return true;
}

void makeWorkingFolders(Session& session) {
    const Installation& installation = session.installation;
    for (const std::string* folder :
         {&installation.incoming, &installation.tempDir, &installation.docLocation})
        attempt([&] { session.files.makeFolder(*folder); });
}

} // namespace

void runMainLoop(Session& session) {
    Project& project = session.project;
    for (;;) {
        session.installation.multiData = true;
        if (!getDataLocation(session))
            throw ProgramEnd{};
        session.files.setCurrentFolder(project.dataLocation);
        testProjectLock(session);
        if (haveDatabase(session)) {
            session.installation.basePath = myPathAbove(project.dataLocation);
            updateIniFile(session);
            // A project left at an older structure is not opened: its screens expect the current one.
            if (updateStru(session)) {
                attempt([&] { session.files.erase(session.installation.whereAmI + "PKZIP25.EXE"); });
                makeWorkingFolders(session);
                // What an issue run cut short at any workstation left half stored is taken back before
                // anyone reads it; when the tables cannot be had now, the next issue run does it. A user who
                // may only look (also one whose program is older than the data) writes nothing.
                if (!session.viewOnly())
                    attempt([&] { recoverIssueRun(session.db()); });
                MainMenuForm(session).runForProject();
            }
        }
        session.closeDatabase();
        // Another workstation may move or restore the project's folder while this one is elsewhere.
        session.engine.closeReleased();
        project.dataLocation = noDataLocation;
        project.project.clear();
    }
}

} // namespace korlith
