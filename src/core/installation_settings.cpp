/*
 * Loads the settings that an administrator keeps in a file of "Name=value" lines in the program
 * folder. The one table of settings drives both the writing of a first file and the reading, so a
 * new setting needs just a row there.
 */
#include "core/configuration.h"

#include "platform/base/text.h"

namespace korlith {

namespace {

/// A line of Korlith.CFG, "Name=value", and the value the program ships with.
struct Setting {
    const char* name;
    std::string Installation::*value;
    const char* shipped;
};

const Setting settings[] = {
    {"PasswordKey", &Installation::passwordKey, shippedPasswordKey},
    {"UpdateSite", &Installation::updateSite, ""},
    {"UpdateDownloadFolder", &Installation::updateDownloadFolder, ""},
    {"UpdatePublicKey", &Installation::updatePublicKey, ""},
};

std::string shippedFile() {
    std::vector<std::string> lines;
    for (const Setting& setting : settings)
        lines.push_back(std::string(setting.name) + "=" + setting.shipped);
    return join(lines, CRLF) + CRLF;
}

} // namespace

void readInstallationSettings(const os::FileSystem& files, Installation& in) {
    const std::string path = in.whereAmI + installationFile;
    if (!files.fileExists(path))
        files.write(path, shippedFile());
    // Every setting starts from its shipped value, so a name that the file lacks keeps it.
    for (const Setting& setting : settings)
        in.*setting.value = setting.shipped;
    for (const std::string& line : splitLines(files.read(path))) {
        // Split at the first "=", so a value may contain more of them: "UpdateSite=a=b" gives
        // "a=b". Lines without one are skipped, and of two lines with the same name the later
        // wins.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        for (const Setting& setting : settings)
            if (equalsIgnoringCase(trim(line.substr(0, equals)), setting.name))
                in.*setting.value = trim(line.substr(equals + 1));
    }
}

} // namespace korlith
