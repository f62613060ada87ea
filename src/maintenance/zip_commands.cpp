/*
 * Builds the zip tool's command lines as text and passes batch files to the file system and the
 * batch processor. The tool, archive and folder are each quoted, so that blanks in a path do not
 * split an argument.
 */
#include "maintenance/zip_commands.h"

#include "platform/base/text.h"

namespace korlith::maintenance {

std::string zipTool(const Installation& installation) {
    return installation.zipPath + installation.zipExe;
}

std::string archiveStem(std::string_view project) {
    // Trailing blanks go first, so padding does not end up in the file name: "12/4  " becomes
    // "12_4". Replacement is one for one, so "12/4" and "12:4" share a stem.
    std::string stem = trimRight(project);
    for (char& letter : stem)
        if (static_cast<unsigned char>(letter) < ' ' ||
            std::string_view("\\/:*?\"<>|").find(letter) != std::string_view::npos)
            letter = '_';
    return stem;
}

namespace {

std::string inQuotes(std::string_view text) {
    return '"' + std::string(text) + '"';
}

} // namespace

std::string zipAddLine(const Installation& installation, std::string_view archive, std::string_view folder) {
    return inQuotes(zipTool(installation)) + " -a " + inQuotes(archive) + ' ' + inQuotes(folder);
}

std::string zipExtractLine(const Installation& installation, std::string_view archive,
                           std::string_view folder) {
    return inQuotes(zipTool(installation)) + " -e -p " + inQuotes(archive) + ' ' + inQuotes(folder);
}

void writeBatchFile(const os::FileSystem& files, std::string_view path,
                    const std::vector<std::string>& lines) {
    // The separator stands only between lines, so a command that must end in a line break needs an
    // empty last element.
    files.write(path, join(lines, CRLF));
}

bool runBatch(const os::FileSystem& files, std::string_view path, batch::Console& console) {
    return batch::runBatchFile(files, std::string(path), console);
}

} // namespace korlith::maintenance
