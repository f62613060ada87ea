#include "core/command_line.h"

#include "platform/base/text.h"

namespace korlith {

namespace {

/// The folder text without one leading and one closing single quote, ending in "\".
std::string switchFolder(std::string_view text) {
    if (text.starts_with('\''))
        text.remove_prefix(1);
    if (text.ends_with('\''))
        text.remove_suffix(1);
    std::string folder(text);
    if (!folder.ends_with('\\'))
        folder += '\\';
    return folder;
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

} // namespace korlith
