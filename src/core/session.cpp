#include "core/session.h"

namespace korlith {

Session::Session(table::Engine& engine, os::Clock& clock, forms::Desktop& desktop, const Screens& screens,
                 std::string programFolder)
    : files(engine.files()), engine(engine), clock(clock), desktop(desktop), screens(screens) {
    installation.lockDir = programFolder;
    installation.basePath = programFolder + "KorlithData\\";
    installation.whereAmI = std::move(programFolder);
    task.date = task.issuDate = clock.today();
}

const Database& Session::db() const {
    if (!database_)
        database_.emplace(engine, project.dataLocation);
    return *database_;
}

} // namespace korlith
