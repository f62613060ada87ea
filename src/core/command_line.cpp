#include "core/command_line.h"

#include "platform/base/text.h"

#include <cstdio>

namespace korlith {

namespace {

/// The folder text without one leading and one closing single quote, ending in "\".
std::string switchFolder(std::string_view text) {
    // A blank between the switch and its folder belongs to neither.
    while (text.starts_with(' '))
        text.remove_prefix(1);
    if (text.starts_with('\''))
        text.remove_prefix(1);
    if (text.ends_with('\''))
        text.remove_suffix(1);
    std::string folder(text);
    if (!folder.ends_with('\\'))
        folder += '\\';
    return folder;
}

/// A name for the lock folder that stays the same from run to run: two copies that could run side by
/// side have different lock folders, and so different names.
std::string lockFolderName(std::string_view lockDir) {
    uint32_t hash = 2166136261u;
    for (const char letter : upper(lockDir)) {
        hash ^= static_cast<unsigned char>(letter);
        hash *= 16777619u;
    }
    char name[16];
    std::snprintf(name, sizeof name, "X%08X", hash);
    return name;
}

} // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    if (arguments.empty())
        return result;
    const std::string text = join(arguments, " ");
    const std::string prefix = upper(text.substr(0, 2));
    if (prefix == "-P")
        result.docLocation = switchFolder(std::string_view(text).substr(2));
    else if (prefix == "-X")
        result.lockDir = switchFolder(std::string_view(text).substr(2));
    return result;
}

void applyCommandLine(Installation& installation, const CommandLine& commandLine) {
    if (commandLine.docLocation) {
        installation.docLocation = *commandLine.docLocation;
        installation.docDefault = false;
    }
    if (commandLine.lockDir) {
        installation.lockDir = *commandLine.lockDir;
        installation.tempDir = std::string(sharedTempDir) + lockFolderName(*commandLine.lockDir) + "\\";
        installation.cpyShop = installation.tempDir + "COPYSHOP.TXT";
    }
}

} // namespace korlith
