#include "core/configuration.h"

#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace korlith {

namespace {

constexpr int iniLines = 19;
/// What a line of Korlith.INI may hold; the rest of a longer line is dropped.
constexpr size_t longestIniLine = 255;

std::string logical(bool flag) {
    return flag ? ".T." : ".F.";
}

std::string orDefault(const std::string& line, std::string fallback) {
    return line.empty() ? std::move(fallback) : line;
}

/// The name when an installed printer's name begins with it; "DEFAULT" when none does, and empty when there
/// is no printer at all.
std::string installedPrinter(const std::string& name, const std::vector<std::string>& printers) {
    if (printers.empty())
        return {};
    for (const std::string& printer : printers)
        if (printer.starts_with(name))
            return name;
    return "DEFAULT";
}

} // namespace

IniFile readIniFile(const os::FileSystem& files, Installation& in, const std::vector<std::string>& printers) {
    const std::string path = in.iniFile();
    if (!files.fileExists(path))
        return IniFile::Missing;
    std::string text;
    if (!attempt([&] { text = files.read(path); }))
        return IniFile::Unreadable;

    std::vector<std::string> lines = splitLines(text);
    lines.resize(iniLines);
    for (std::string& line : lines)
        if (line.size() > longestIniLine)
            line.resize(longestIniLine);

    // The first line always holds "MULTIPLE", and the sixth the folder of the project open when it was
    // written, which nothing uses.
    const std::string home = in.whereAmI;
    in.exportPath = lines[1];
    in.importPath = lines[2];
    in.printerName = installedPrinter(lines[3], printers);
    in.graphPath = lines[4];
    in.basePath = orDefault(lines[6], home + "KorlithData\\");
    in.zipPath = lines[7];
    in.zipExe = lines[8].starts_with("PKZIP25.EXE") ? "VELZIP.EXE" : lines[8];
    in.cpyShop = orDefault(lines[9], in.tempDir + "COPYSHOP.TXT");
    in.lastProject = lines[10];
    in.browser = orDefault(lines[11], "EXPLORER");
    in.smtpProg = lines[12];
    in.smtpServer = lines[13];
    in.smtpName = lines[14];
    in.incoming = orDefault(lines[15], "C:\\$INCOMING\\");
    in.updateLocation = lines[16];
    in.insertMode = lines[17].starts_with(".T.");
    in.findDocument = isBlank(lines[18]) || lines[18].starts_with(".T.");
    return IniFile::Read;
}

IniFile readIniFile(Session& session, const std::vector<std::string>& printers) {
    session.project.dataLocation = noDataLocation;
    const IniFile outcome = readIniFile(session.files, session.installation, printers);
    if (outcome == IniFile::Read) {
        session.memories.lastIncoming = session.installation.incoming;
        session.desktop.insertMode = session.installation.insertMode;
    }
    return outcome;
}

void updateIniFile(const os::FileSystem& files, const Installation& in, std::string_view dataLocation) {
    const std::vector<std::string> lines{
        noDataLocation,
        in.exportPath,
        in.importPath,
        in.printerName,
        in.graphPath,
        std::string(dataLocation),
        in.basePath,
        in.zipPath,
        in.zipExe,
        in.cpyShop,
        in.lastProject,
        in.browser,
        in.smtpProg,
        in.smtpServer,
        in.smtpName,
        in.incoming,
        in.updateLocation,
        logical(in.insertMode),
        logical(in.findDocument),
    };
    files.write(in.iniFile(), join(lines, CRLF));
}

} // namespace korlith
