/*
 * Builds the services that a session needs, registers the screens, and hands control and the
 * command line to runSystem, whose result is the exit code. The session is declared last, so it is
 * destroyed before the objects it was given.
 */
#include "app/wiring/program_screens.h"
#include "core/start_up.h"
#include "platform/forms/desktop.h"
#include "platform/forms/resources.h"
#include "platform/os/process.h"
#include "platform/table/engine.h"

namespace {

/// The folder of the running program file, as a path text ending in "\".
std::string programFolder(const korlith::os::FileSystem& files) {
    const std::string host = korlith::os::hostProgramPath();
    return files.fromHostPath(host.substr(0, host.rfind('/') + 1));
}

} // namespace

int main(int argc, char** argv) {
    using namespace korlith;
    forms::Application application;
    os::FileSystem files(os::FileSystem::defaultHostHome());
    os::Clock clock;
    table::Engine engine(files);
    forms::Desktop desktop(files, clock);
    Screens screens;
    addProgramScreens(screens);
    Session session(engine, clock, desktop, screens, programFolder(files));
    return runSystem(session, std::vector<std::string>(argv + 1, argv + argc), [](std::string_view name) {
        // UPDATER gives "/support/KorlithUpdater.EXE"; another name is used as it stands.
        return forms::resourceBytes("/support/" + std::string(name == "UPDATER" ? "KorlithUpdater" : name) +
                                    ".EXE");
    });
}
