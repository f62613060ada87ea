#include "projects/forms/choose_folder.h"

#include "core/file_helpers.h"
#include "platform/forms/desktop.h"

namespace korlith::projects {

std::optional<std::string> chooseFolderFrom(Session& session, std::string_view typed) {
    std::string start;
    if (!typed.empty() && session.files.folderExists(myVolName(session.files, typed) + "\\"))
        start = typed;
    return session.desktop.chooseFolder("Data Path", start);
}

} // namespace korlith::projects
