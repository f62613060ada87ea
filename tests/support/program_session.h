#pragma once

#include "core/forms/main_menu_form.h"
#include "core/session.h"
#include "core/work_tables.h"
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/table/engine.h"
#include "support/child_process.h"
#include "support/driver.h"
#include "support/locations.h"
#include "support/scratch_home.h"

#include <filesystem>

namespace korlith::test {

/// A session of the program in a scratch home, whose program folder C:\Korlith\ is there, with its desktop
/// and a driver that works its forms. Screens are added by the test.
struct ProgramSession {
    ProgramSession() { files.makeFolder("C:\\Korlith\\"); }

    /// Makes an empty project of the current structure in the folder and opens it, with the scratch folder
    /// there too.
    void openNewProject(const std::string& folder, const std::string& project, const std::string& title,
                        const std::string& tempDir = "C:\\TEMP\\") {
        createCurrentDatabase(engine, folder);
        session.project.dataLocation = folder;
        session.project.project = project;
        session.project.projTitle = title;
        session.installation.tempDir = tempDir;
        files.makeFolder(tempDir);
    }

    /// Starts the program on the screen, opened again each time it closes until it has opened `times` times,
    /// and sees the form of that name in front.
    void openScreen(Screen screen, std::string_view form, int times = 1) {
        driver.start([this, screen, times] {
            for (int time = 0; time < times; ++time)
                session.open(screen);
        });
        driver.expectForm(form);
    }

    /// Starts the program on the main menu of the open project.
    void openMainMenu() {
        driver.start([this] { MainMenuForm(session).runForProject(); });
        driver.expectForm("MENUMAIN");
    }

    /// Starts the program on the document register as the main menu opens it, with nothing picked.
    void openDocumentRegister() {
        createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
        openScreen(Screen::DOCUINVT, "DOCUINVT");
    }

    /// Puts the installation's layouts in C:\Korlith\layouts\, as the program is shipped with them.
    void copyLayouts() {
        files.makeFolder("C:\\Korlith\\layouts\\");
        for (const auto& entry : std::filesystem::directory_iterator(sourcePath("layouts")))
            files.copy(files.fromHostPath(entry.path().string()),
                       "C:\\Korlith\\layouts\\" + entry.path().filename().string());
    }

    /// The rows of a table file as dbfread reads them, with the fields named, joined by "|".
    std::vector<std::string> readByPeer(std::string_view path, const std::vector<std::string>& fields) const {
        const std::string script = R"(
import sys
from dbfread import DBF
for row in DBF(sys.argv[1], encoding="cp1252", char_decode_errors="strict"):
    print("|".join("" if row[name] is None else str(row[name]) for name in sys.argv[2:]))
)";
        std::vector<std::string> arguments = {files.hostPath(path)};
        arguments.insert(arguments.end(), fields.begin(), fields.end());
        std::vector<std::string> rows = split(runPython(script, arguments), '\n');
        std::erase(rows, "");
        return rows;
    }

    ScratchHome home;
    os::FileSystem& files = home.files;
    os::Clock clock;
    table::Engine engine{files};
    int toolkit = (startToolkit(), 0);
    forms::Desktop desktop{files, clock};
    Screens screens;
    Session session{engine, clock, desktop, screens, "C:\\Korlith\\"};
    /// Declared last, so that it ends the program before the forms go.
    Driver driver{desktop};
};

} // namespace korlith::test
