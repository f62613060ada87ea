#include "projects/workstation_settings.h"

#include "core/configuration.h"

namespace korlith::projects {

namespace {

constexpr char shippedZipTool[] = "VELZIP.EXE";

} // namespace

bool findZipTool(Session& session) {
    Installation& installation = session.installation;
    if (!installation.zipExe.empty() && session.files.fileExists(installation.zipPath + installation.zipExe))
        return true;
    if (!session.files.fileExists(installation.whereAmI + shippedZipTool))
        return false;
    installation.zipPath = installation.whereAmI;
    installation.zipExe = shippedZipTool;
    return true;
}

void rememberPrinter(Session& session, std::string_view printer) {
    session.installation.printerName = printer;
    updateIniFile(session);
}

void setInsertMode(Session& session, bool insert) {
    session.installation.insertMode = insert;
    updateIniFile(session);
}

void setFindDocument(Session& session, bool find) {
    session.installation.findDocument = find;
    updateIniFile(session);
}

} // namespace korlith::projects
