/*
 * Reads a host folder through SystemCalls and hands on its entries, or just their names, so that a
 * folder that has vanished looks like an empty one.
 */
#include "platform/os/host_folder.h"

#include "platform/base/text.h"
#include "platform/os/file.h"

#include <cerrno>

namespace korlith::os {

std::vector<FolderEntry> hostEntries(SystemCalls& calls, const std::string& hostFolder, bool withDetails) {
    std::vector<FolderEntry> entries;
    // The empty text stands for the host's root, as hostDrive() gives it for `Z:`.
    const int result = calls.listFolder(hostFolder.empty() ? "/" : hostFolder.c_str(), withDetails, entries);
    if (result == -ENOENT || result == -ENOTDIR)
        return {};
    if (result < 0)
        throw fileError("read the folder", fromUtf8(hostFolder).value_or(hostFolder), result);
    return entries;
}

std::vector<std::string> hostNames(SystemCalls& calls, const std::string& hostFolder) {
    std::vector<std::string> names;
    for (FolderEntry& entry : hostEntries(calls, hostFolder, false))
        names.push_back(std::move(entry.name));
    return names;
}

} // namespace korlith::os
