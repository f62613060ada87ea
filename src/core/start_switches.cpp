#include "core/start_switches.h"

#include "platform/base/text.h"

#include <cstdio>

namespace korlith {

namespace {

std::string switchFolder(std::string_view rest) {
    // A blank between the switch and its folder belongs to neither.
    while (rest.starts_with(' '))
        rest.remove_prefix(1);
    if (rest.starts_with('\''))
        rest.remove_prefix(1);
    if (rest.ends_with('\''))
        rest.remove_suffix(1);
    return rest.ends_with('\\') ? std::string(rest) : std::string(rest) + "\\";
}

/// A name for the lock folder that stays the same from run to run: two copies that could run side by
/// side have different lock folders, and so different names.
std::string folderName(std::string_view lockDir) {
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

StartSwitches readStartSwitches(const std::vector<std::string>& arguments) {
    StartSwitches switches;
    if (arguments.empty())
        return switches;
    const std::string text = join(arguments, " ");
    const std::string which = upper(text.substr(0, 2));
    if (which == "-P")
        switches.docLocation = switchFolder(std::string_view(text).substr(2));
    else if (which == "-X")
        switches.lockDir = switchFolder(std::string_view(text).substr(2));
    return switches;
}

void applyStartSwitches(Installation& installation, const StartSwitches& switches) {
    if (switches.docLocation) {
        installation.docLocation = *switches.docLocation;
        installation.docDefault = false;
    }
    if (switches.lockDir) {
        installation.lockDir = *switches.lockDir;
        installation.tempDir = std::string(sharedTempDir) + folderName(*switches.lockDir) + "\\";
        installation.cpyShop = installation.tempDir + "COPYSHOP.TXT";
    }
}

} // namespace korlith
