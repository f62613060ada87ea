#include "app/zip_tool/tool.h"

#include "app/zip_tool/add.h"
#include "app/zip_tool/extract.h"
#include "platform/base/text.h"
#include "platform/os/process.h"

#include <algorithm>
#include <iostream>

namespace korlith::zip_tool {
namespace {

enum Status { Done, Failed, Misused };

constexpr char usage[] =
    "VELZIP -a ARCHIVE FOLDER      adds the folder's files and subfolders to the archive\n"
    "VELZIP -e -p ARCHIVE FOLDER   extracts the archive, with its folders\n";

/// Whether a word of the command names its place whatever the current folder: from a drive's root, or the
/// host's.
bool isFullPath(std::string_view word) {
    return word.starts_with('/') || (word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) &&
                                     word[1] == ':' && (word[2] == '\\' || word[2] == '/'));
}

Status run(os::SystemCalls& calls, const std::vector<std::string>& words) {
    os::FileSystem files(os::FileSystem::defaultHostHome(), calls);
    // The folder that the tool was started in, often a project's on a server, is looked up only for a path
    // given without its root.
    if (!std::ranges::all_of(
            words, [](const std::string& word) { return word.starts_with('-') || isFullPath(word); }))
        attempt([&] { files.setCurrentFolder(files.fromHostPath(os::hostStartingFolder())); });

    if (words.size() == 3 && words[0] == "-a" && !words[2].empty()) {
        const int count = addFolder(files, words[1], words[2]);
        std::cout << count << " file(s) added.\n";
    } else if (words.size() == 4 && words[0] == "-e" && words[1] == "-p" && !words[3].empty()) {
        const int count = extractArchive(files, words[2], words[3]);
        std::cout << count << " file(s) extracted.\n";
    } else {
        std::cerr << usage;
        return Misused;
    }
    return Done;
}

std::vector<std::string> decoded(std::span<char*> utf8Words) {
    std::vector<std::string> words;
    for (const char* utf8 : utf8Words) {
        const std::optional<std::string> word = fromUtf8(utf8);
        if (!word)
            throw Error("An argument holds a character that cannot be used.");
        words.push_back(*word);
    }
    return words;
}

} // namespace

int runZipTool(os::SystemCalls& calls, std::span<char*> arguments) {
    try {
        return run(calls, decoded(arguments));
    } catch (const std::exception& error) {
        std::cerr << "VELZIP: " << toUtf8(error.what()) << '\n';
        return Failed;
    }
}

} // namespace korlith::zip_tool
