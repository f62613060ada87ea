#include "platform/os/host_folder.h"

#include "platform/base/text.h"
#include "platform/os/file.h"

#include <filesystem>

namespace korlith::os {

std::vector<std::string> hostNames(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code failure;
    std::filesystem::directory_iterator entry(hostFolder.empty() ? "/" : hostFolder, failure), end;
    for (; !failure && entry != end; entry.increment(failure))
        names.push_back(entry->path().filename());
    if (failure && failure != std::errc::no_such_file_or_directory && failure != std::errc::not_a_directory)
        throw fileError("read the folder", fromUtf8(hostFolder).value_or(hostFolder), -failure.value());
    return names;
}

} // namespace korlith::os
