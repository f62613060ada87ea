// KorlithUpdater.EXE, which Korlith starts without arguments just before it ends.

#include "app/updater/update.h"
#include "platform/base/text.h"
#include "platform/os/process.h"

#include <iostream>

int main() {
    using namespace korlith;
    try {
        os::FileSystem files(os::FileSystem::defaultHostHome());
        const std::string self = files.fromHostPath(os::hostProgramPath());
        // The program to update is looked for beside this one, whatever folder it was started in:
        // C:\KORLITH\KorlithUpdater.EXE gives C:\KORLITH\.
        files.setCurrentFolder(self.substr(0, self.rfind('\\') + 1));
        // A failed update ends with exit code 1, as an exception does.
        return updater::update(files, files.currentFolder()) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << toUtf8(error.what()) << '\n';
        return 1;
    }
}
