#include "maintenance/online_update.h"

#include "core/configuration.h"
#include "core/file_helpers.h"
#include "maintenance/update_signature.h"
#include "maintenance/zip_commands.h"
#include "platform/base/text.h"
#include "platform/net/http_client.h"
#include "platform/net/url_encoding.h"
#include "platform/os/process.h"

#include <algorithm>
#include <cctype>
#include <zip.h>

namespace korlith::maintenance {

const char noUpdateSiteText[] =
    "No update site is set for this installation, so no update can be looked for.";

namespace {

constexpr size_t longestLine = 280;
constexpr size_t longestValue = 255;
constexpr char tempMarker[] = "TEMPDIR";
constexpr char notVerified[] = "The update failed its verification, so it has not been installed.";

/// The page's lines, a long one read as several.
std::vector<std::string> pageLines(std::string_view page) {
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(page))
        for (size_t at = 0; at == 0 || at < line.size(); at += longestLine)
            lines.push_back(line.substr(at, longestLine));
    return lines;
}

/// A folder or address part that ends in "/".
std::string withSlash(std::string_view part) {
    std::string text = trim(part);
    if (!text.empty() && !text.ends_with('/'))
        text += '/';
    return text;
}

/// The version and sub-version as one text, without blanks at either end.
std::string versionText(const std::string& version, const std::string& subVer) {
    return trim(version + subVer);
}

/// A version as "1.10b" writes it: the major and minor numbers, then a sub-version whose letter case does
/// not count.
struct VersionNumber {
    unsigned long major = 0, minor = 0;
    std::string subVer;

    auto operator<=>(const VersionNumber&) const = default;
};

std::optional<VersionNumber> versionNumber(std::string_view text) {
    const auto digits = [&](size_t from) {
        size_t end = from;
        while (end < text.size() && end - from < 9 && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        return end;
    };
    const size_t dot = digits(0);
    if (dot == 0 || dot >= text.size() || text[dot] != '.')
        return std::nullopt;
    const size_t end = digits(dot + 1);
    if (end == dot + 1 || (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))))
        return std::nullopt;
    return VersionNumber{std::stoul(std::string(text.substr(0, dot))),
                         std::stoul(std::string(text.substr(dot + 1, end - dot - 1))),
                         lower(trim(text.substr(end)))};
}

/// Whether the publisher signed the archive as the version that the page announces, written "Korlith 1.11" in
/// the signature's trusted comment, and that version is newer than this program, compared by its numbers
/// (so 1.10 is newer than 1.9); else the reason in `why`.
bool signedAsAnnounced(const std::string& comment, const UpdatePage& page, std::string& why) {
    const std::string prefix = std::string(systemName) + ' ';
    const std::string announced = versionText(page.version, page.subVer);
    const std::string signedVersion =
        versionText(comment.starts_with(prefix) ? comment.substr(prefix.size()) : "", "");
    if (signedVersion != announced) {
        why = "The archive is signed as \"" + comment + "\", not as " + prefix + announced + '.';
        return false;
    }
    const std::optional<VersionNumber> signedNumber = versionNumber(signedVersion);
    if (!signedNumber) {
        why = "The archive is signed as \"" + comment + "\", which names no version.";
        return false;
    }
    if (*signedNumber <= *versionNumber(versionText(version, subVer))) {
        why = "The archive is signed as version " + signedVersion + ", which is not newer than this program.";
        return false;
    }
    return true;
}

/// A file inside an archive held in memory, with the time written in the archive.
struct ArchivedFile {
    std::string bytes;
    int64_t lastWritten = 0;
};

/// The program file inside an archive held in memory; nothing when it holds none at its top.
std::optional<ArchivedFile> programInArchive(std::string_view archive, const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!opened) {
        zip_source_free(source);
        return std::nullopt;
    }
    const std::unique_ptr<zip_t, decltype(&zip_discard)> zip(opened, &zip_discard);
    zip_stat_t entry;
    const zip_int64_t index = zip_name_locate(zip.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0 || zip_stat_index(zip.get(), index, 0, &entry) != 0 || !(entry.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip.get(), index, 0),
                                                                  &zip_fclose);
    std::string bytes(entry.size, '\0');
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
        return std::nullopt;
    return ArchivedFile{std::move(bytes), entry.valid & ZIP_STAT_MTIME ? int64_t(entry.mtime) : 0};
}

/// Writes the program file whole beside its place and renames it, so that other workstations never start
/// half a program file; false when that failed, and the place is as it was.
bool placeProgram(const os::FileSystem& files, const ArchivedFile& program, const std::string& path) {
    return attempt([&] {
        const std::string folder = myPathAbove(path);
        if (!folder.empty() && !files.folderExists(folder))
            files.makeFolder(folder);
        os::Replacement file(files, path);
        file.append(program.bytes);
        // Some shares keep no permissions; the file is good all the same.
        attempt([&] { file.makeExecutable(); });
        if (program.lastWritten)
            file.setLastWritten(program.lastWritten);
        file.commit();
    });
}

/// Whether an entry of a folder is the one listed before, unchanged.
bool sameEntry(const os::FileInfo& a, const os::FileInfo& b) {
    return upper(a.name) == upper(b.name) && a.isFolder == b.isFolder && a.size == b.size &&
           a.date == b.date && a.time == b.time && a.identity == b.identity;
}

/// Erases whatever in the folder is not as `before` lists it: the files written into it meanwhile, and the
/// folders made in it with all that they hold.
void eraseWrittenSince(const os::FileSystem& files, const std::string& folder,
                       const std::vector<os::FileInfo>& before) {
    for (const os::FileInfo& entry : files.list(folder)) {
        if (std::ranges::any_of(before, [&](const os::FileInfo& was) { return sameEntry(was, entry); }))
            continue;
        attempt([&] {
            if (entry.isFolder)
                files.eraseFolder(folder + entry.name + '\\');
            else
                files.erase(folder + entry.name);
        });
    }
}

} // namespace

UpdatePage readUpdatePage(std::string_view page) {
    UpdatePage read;
    for (const std::string& line : pageLines(page)) {
        const std::string tag = upper(line.substr(0, 8));
        const std::string value = line.size() > 9 ? line.substr(9, longestValue) : "";
        if (tag == "PRODUCT:")
            read.product = value;
        else if (tag == "VERSION:")
            read.version = value;
        else if (tag == "SUBVER :")
            read.subVer = value;
    }
    return read;
}

bool namesNewerVersion(const UpdatePage& page) {
    const std::string ours = trim(version) + subVer;
    const std::string theirs = page.version + page.subVer;
    // Compared unsigned, as all text is.
    return !page.product.empty() && page.product.starts_with(systemName) &&
           std::lexicographical_compare(
               ours.begin(), ours.end(), theirs.begin(), theirs.end(),
               [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}

std::string updateArchiveName(const UpdatePage& page) {
    return std::string(systemName) + replaceAll(page.version, ".", "") + page.subVer + ".zip";
}

std::string updateArchiveAddress(const Installation& installation, const UpdatePage& page) {
    return withSlash(installation.updateSite) + withSlash(installation.updateDownloadFolder) +
           net::percentEncode(updateArchiveName(page));
}

UpdateOutcome checkOnlineUpdate(Session& session, const UpdateEvents& events) {
    Installation& installation = session.installation;
    const os::FileSystem& files = session.files;
    if (trim(installation.updateSite).empty()) {
        events.tell(noUpdateSiteText, "Problem");
        return UpdateOutcome::Ended;
    }
    if (!events.zipToolReady())
        return UpdateOutcome::Ended;

    std::string page;
    try {
        page = net::HttpClient().get(withSlash(installation.updateSite) + systemName + "Latest.html");
    } catch (const Error& failure) {
        events.tell(std::string("Error:") + CRLF + failure.what(), "Problem");
        page = failure.what();
    }
    const UpdatePage read = readUpdatePage(page);
    if (!namesNewerVersion(read)) {
        if (read.product.empty())
            events.tell("No Update Information found:" + std::string(CRLF) + page, "Problem?");
        else if (!read.product.starts_with(systemName))
            events.tell("Update for WRONG PRODUCT found:" + std::string(CRLF) + page, "Problem");
        else
            events.tell("No Update found:" + std::string(CRLF) + page, "System up-to-date");
        return UpdateOutcome::Ended;
    }
    if (!events.ask("There is an Update available (in Zip format)" + std::string(CRLF) +
                        "Do you want to install it",
                    "Download Update"))
        return UpdateOutcome::Ended;
    if (trim(installation.updatePublicKey).empty()) {
        events.tell("No publisher's key is set for this installation, so no update can be installed.",
                    "Problem");
        return UpdateOutcome::Ended;
    }

    const std::string archive = installation.tempDir + systemName + ".zip";
    const std::string program = installation.tempDir + systemName + ".exe";
    events.downloading();
    const std::string address = updateArchiveAddress(installation, read);
    net::HttpClient client;
    client.watch.onProgress = events.progress;
    std::string signature;
    try {
        signature = net::HttpClient().get(address + ".minisig");
    } catch (const Error& failure) {
        events.tell(std::string("Error:") + CRLF + failure.what(), "Problem");
        return UpdateOutcome::Ended;
    }
    // Fetched beside the earlier archive, which stays as it was until the whole reply has come.
    const std::string fetched = installation.tempDir + systemName + ".NEW";
    try {
        client.download(address, files, fetched);
    } catch (const Error& failure) {
        if (events.downloaded)
            events.downloaded();
        events.tell(std::string("Error:") + CRLF + failure.what(), "Problem");
        return UpdateOutcome::Ended;
    }
    if (events.downloaded)
        events.downloaded();
    if (!attempt([&] { files.erase(archive); })) {
        attempt([&] { files.erase(fetched); });
        events.tell("Problem saving download file locally, unable to delete existing version.", "Problem");
        return UpdateOutcome::Ended;
    }
    std::string bytes;
    if (!attempt([&] {
            files.move(fetched, archive);
            bytes = files.read(archive);
        })) {
        attempt([&] { files.erase(fetched); });
        events.tell("Problem saving download file locally, unable to write new version to disk.", "Problem");
        return UpdateOutcome::Ended;
    }
    std::string why;
    const std::optional<std::string> comment =
        signedComment(installation.updatePublicKey, signature, bytes, &why);
    if (!comment || !signedAsAnnounced(*comment, read, why)) {
        attempt([&] { files.erase(archive); });
        events.tell(std::string(notVerified) + CRLF + why, "Problem");
        return UpdateOutcome::Ended;
    }
    if (!attempt([&] { files.erase(program); })) {
        events.tell("Unable to erase existing system executable successfully", "Problem");
        return UpdateOutcome::Ended;
    }

    const std::string batchFile = installation.whereAmI + "extractIT.BAT";
    std::vector<os::FileInfo> beforeExtraction;
    bool extracted = attempt([&] {
        writeBatchFile(files, batchFile,
                       {"@ECHO OFF", "ECHO ** Extracting Executable **", "C:", "cd " + installation.tempDir,
                        zipExtractLine(installation, archive, installation.tempDir), "Echo *** Done ***"});
        beforeExtraction = files.list(installation.tempDir);
    });
    extracted = extracted && runBatch(files, batchFile, *events.console) && files.fileExists(program);
    if (!extracted) {
        events.tell("Unable to extract system executable successfully", "Problem");
        return UpdateOutcome::Ended;
    }
    // The zip tool reads the archive from the disk again: what it unpacked must be what was verified, and
    // what is placed for the updater is written from the verified bytes, never read from the disk again.
    std::string unpacked;
    const std::optional<ArchivedFile> verified = programInArchive(bytes, std::string(systemName) + ".exe");
    if (!verified || !attempt([&] { unpacked = files.read(program); }) || unpacked != verified->bytes) {
        eraseWrittenSince(files, installation.tempDir, beforeExtraction);
        attempt([&] { files.erase(archive); });
        events.tell(std::string(notVerified) + CRLF +
                        "The program file unpacked is not the one in the signed archive.",
                    "Problem");
        return UpdateOutcome::Ended;
    }

    const std::string updateFolder = trim(installation.updateLocation);
    if (!updateFolder.empty() && updateFolder != tempMarker) {
        if (!placeProgram(files, *verified, asFolder(updateFolder) + systemName + ".exe")) {
            events.tell("Unable to copy the new program file into the update folder:" + std::string(CRLF) +
                            updateFolder + CRLF + CRLF + "The update has not been installed.",
                        "Problem");
            return UpdateOutcome::Ended;
        }
    } else {
        installation.updateLocation = tempMarker;
        // The updater reads the marker as the shared temp folder, which a copy with a lock folder of its own
        // does not work in.
        if (!placeProgram(files, *verified, std::string(sharedTempDir) + systemName + ".exe")) {
            events.tell("Unable to copy the new program file into the temp folder:" + std::string(CRLF) +
                            sharedTempDir + CRLF + CRLF + "The update has not been installed.",
                        "Problem");
            return UpdateOutcome::Ended;
        }
    }

    const std::string updater = installation.whereAmI + systemName + "Updater.EXE";
    try {
        files.write(installation.whereAmI + systemName + ".PAR", installation.docLocation);
        updateIniFile(session);
    } catch (const Error& failure) {
        events.tell(std::string("The update could not be handed over:") + CRLF + failure.what(), "Problem");
        return UpdateOutcome::Ended;
    }
    if (!files.fileExists(updater)) {
        events.tell(pageMissingMessage(updater), "Problem");
        return UpdateOutcome::Ended;
    }
    try {
        os::startProgram(files, updater);
    } catch (const Error& failure) {
        events.tell(std::string("The updater could not be started:") + CRLF + failure.what(), "Problem");
        return UpdateOutcome::Ended;
    }
    return UpdateOutcome::HandedOver;
}

} // namespace korlith::maintenance
