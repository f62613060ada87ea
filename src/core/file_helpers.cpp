#include "core/file_helpers.h"

#include "platform/base/text.h"
#include "platform/os/path.h"
#include "platform/os/process.h"

namespace korlith {

bool myFile(const os::FileSystem& files, std::string_view name) {
    if (name.empty())
        return false;
    const size_t cut = name.find_last_of(":\\") + 1;
    const std::string_view last = name.substr(cut);
    if (last.find_first_of("*?") == std::string_view::npos)
        return files.fileExists(name);
    const std::string folder(name.substr(0, cut));
    for (const os::FileInfo& entry : files.list(folder, last))
        if (!entry.isFolder)
            return true;
    return false;
}

std::string myPathAbove(std::string_view path) {
    if (path.size() < 2)
        return {};
    const size_t found = path.find_last_of(":\\/", path.size() - 2);
    return found == std::string_view::npos ? std::string() : std::string(path.substr(0, found + 1));
}

std::string myFullPath(std::string_view name) {
    const size_t found = name.find_last_of(":\\");
    return found == std::string_view::npos ? std::string() : std::string(name.substr(0, found + 1));
}

std::string fileNameOf(std::string_view path) {
    return std::string(path.substr(myFullPath(path).size()));
}

std::string myVolName(const os::FileSystem& files, std::string_view path) {
    const size_t colon = path.find(':');
    if (colon != std::string_view::npos)
        return std::string(path.substr(0, colon + 1));
    return files.currentFolder().substr(0, 2);
}

std::string asFolder(std::string_view path) {
    return os::asFolder(trim(path));
}

bool copyFile(const os::FileSystem& files, std::string_view from, std::string_view to) {
    return attempt([&] {
        const std::string folder = myPathAbove(to);
        if (!folder.empty() && !files.folderExists(folder))
            files.makeFolder(folder);
        files.copy(from, to);
    });
}

std::string pageMissingMessage(std::string_view file) {
    return "Unable to locate the web page:" + std::string(file);
}

void browser(const os::FileSystem& files, std::string_view fileOrAddress) {
    if (!os::isWebAddress(fileOrAddress) && !myFile(files, fileOrAddress))
        throw Refusal(pageMissingMessage(fileOrAddress), "Problem");
    os::openWithDesktop(files, fileOrAddress);
}

} // namespace korlith
