#include "exchange/transmittal_export.h"

#include "core/file_helpers.h"
#include "database/code_lookups.h"
#include "database/csv.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "platform/os/process.h"

namespace korlith::exchange {
namespace {

/// The settings row of the folder that the last export went to.
constexpr CodeKey exportPathRow = "0TP";
/// The settings row of the project's name for the sender's transmittal number.
constexpr CodeKey transNoLabelRow = "0TR";

std::string heading(const Session& session) {
    const std::string label = upper(trimRight(getDescByRef(session.db(), transNoLabelRow)));
    std::vector<std::string> names = {"TRANSMITTAL NO",
                                      "DATE ISSUED",
                                      "MCI NO",
                                      "ISSUE REASON",
                                      "ORIGIN",
                                      "DOCUMENT NUMBER",
                                      "REV",
                                      "DOCUMENT TITLE",
                                      "SIZE",
                                      "RECEIVED REASON",
                                      label,
                                      "DATE RECEIVED",
                                      "STATUS",
                                      "TYPE",
                                      "FILENAME"};
    for (std::string& name : names)
        name = q(name);
    return join(names, ",") + CRLF;
}

/// A value as its field holds it. A line break inside it is one blank, and blanks at its end keep its width.
std::string whole(std::string_view value) {
    return q(padRight(oneLine(value), value.size()));
}

std::string line(const Session& session, const table::Record& issue) {
    const Database& db = session.db();
    const DocumentKey key(issue);
    const table::Cursor document = findDocument(db, key);
    const table::Cursor revision = findRevision(db, RevisionKey(issue));
    // Off its row a cursor reads every field as blanks of its width, and a date as the empty date.
    const std::vector<std::string> values = {
        whole(issue[POPIS::ISSUREF]),
        whole(session.dateText(issue[POPIS::ISSUDATE])),
        whole(issue[POPIS::MCINO]),
        whole(issue[POPIS::DRGRESE]),
        whole(document.onRow() ? document[POPIN::MADEBY] : std::string(POPIN::MADEBY.width(), ' ')),
        whole(document[POPIN::CLIENTDRG]),
        whole(issue[POPIS::REVNO]),
        whole(document[POPIN::DRGTITLE]),
        whole(document[POPIN::DRGSIZE]),
        whole(revision[POPIV::DRGRESE]),
        whole(revision[POPIV::TRANSNO]),
        whole(session.dateText(revision[POPIV::DATERECD])),
        whole(revision[POPIV::DRGRETE]),
        q(""),
        q(revision.onRow() ? exchangeLink(session, revision[POPIV::MADEBY], revision[POPIV::FILENAME]) : ""),
    };
    return join(values, ",") + CRLF;
}

} // namespace

std::string exchangeFileName(std::string_view issuRef) {
    std::string serial;
    for (const char c : issuRef)
        if (c != ' ')
            serial += c;
    return padLeft(serial, 8, '0') + ".CSV";
}

std::string exchangeLink(const Session& session, std::string_view madeBy, std::string_view fileName) {
    const std::string name = trim(fileName);
    if (session.project.wwwBasePath.empty() || name.empty())
        return {};
    // A revision taken in from another project may hold the whole web address of its file.
    if (os::isWebAddress(name))
        return name;
    if (name.find('/') != std::string::npos)
        return trim(session.project.wwwBasePath + name);
    // A location typed whole, and kept though no file was found there, is given as it stands.
    if (name.find_first_of("\\:") != std::string::npos)
        return name;
    return trim(session.project.localBasePath + dosFile(companyRef(madeBy)) + "\\" + name);
}

std::string exchangeFile(const Session& session, std::string_view issuRef) {
    const std::string serial = runningNumber(issuRef);
    std::string file;
    for (const table::Cursor& issue : session.db().popis().rows(POPIS::POPIS1, serial))
        file += line(session, issue);
    if (file.empty())
        throw Refusal("There are no records to export!", "Sorry");
    return heading(session) + file;
}

std::string exportStartFolder(const Session& session) {
    const std::string remembered = trim(getCommentByRef(session.db(), exportPathRow));
    return remembered.empty() ? "C:\\$OUTGOING\\" + trimRight(session.project.project) + "\\" : remembered;
}

void checkExportFolder(const Session& session, std::string_view folder) {
    const os::FileSystem& files = session.files;
    if (!folder.empty() && !files.folderExists(folder))
        attempt([&] { files.makeFolder(folder); });
    // An empty folder is the current one, which is the project's.
    const std::string target = folder.empty() ? files.currentFolder() : std::string(folder);
    if (!folder.empty() && files.liesWithin(target, session.project.dataLocation))
        throw Refusal("Current and Export Paths are the same!");
    if (files.fileExists(asFolder(target) + containerName))
        throw Refusal(std::string(systemName) + " Database Exists in Export Path");
}

std::string exportTransmittal(Session& session, std::string_view folder, std::string_view issuRef) {
    const std::string bytes = exchangeFile(session, issuRef);
    const std::string path = std::string(folder) + exchangeFileName(issuRef);
    // The file is written beside its place and takes it over only when whole.
    if (!attempt([&] { session.files.write(path, bytes); }) || !session.files.fileExists(path))
        throw Refusal("There may be insufficient disk space.", "Export UNSUCCESSFULL");
    session.memories.transPath = std::string(folder);
    writeCode(session.db(), exportPathRow, [&](table::Row& row) {
        row.set(POPPM::DESCRIP, "Transmittal Export Path").set(POPPM::COMMENT, folder);
    });
    return path;
}

} // namespace korlith::exchange
