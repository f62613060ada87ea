#include "core/session.h"

#include "core/notices.h"
#include "platform/os/path.h"

namespace korlith {

namespace {

constexpr int indexNoticeSeconds = 10;

} // namespace

Session::Session(table::Engine& engine, os::Clock& clock, forms::Desktop& desktop, const Screens& screens,
                 std::string programFolder)
    : files(engine.files()), engine(engine), clock(clock), desktop(desktop), screens(screens) {
    installation.lockDir = programFolder;
    installation.basePath = programFolder + "KorlithData\\";
    installation.whereAmI = std::move(programFolder);
    task.date = task.issuDate = clock.today();
    engine.onIndexMended([&desktop](const std::string& path) {
        desktop.passingNotice(indexRebuilt(path).text, indexNoticeSeconds);
    });
}

Session::~Session() {
    engine.onIndexMended({});
}

void Session::closeOtherDatabase() {
    if (database_ && database_->folder() != os::asFolder(files.fullPath(project.dataLocation)))
        closeDatabase();
}

const Database& Session::db() const {
    if (!database_)
        database_.emplace(engine, project.dataLocation);
    return *database_;
}

} // namespace korlith
