/*
 * Packs a folder tree into a zip archive. A Packer walks the tree depth first and registers
 * folders and files with the open archive; the files' data is read only when save() closes it. An
 * Error on the way therefore leaves through the Packer's destruction, which discards the pending
 * changes instead of writing them.
 */
#include "app/zip_tool/add.h"

#include "app/zip_tool/archive.h"
#include "platform/base/text.h"

#include <algorithm>
#include <set>

namespace korlith::zip_tool {
namespace {

/// A back-up holds this file in the project folder while it runs; it is no part of the project.
constexpr char lockFile[] = "LOCKED.DCT";
/// The highest level takes several times as long for next to nothing.
constexpr int compressionLevel = 5;
constexpr zip_uint32_t plainFileMode = 0100644;
constexpr zip_uint32_t programFileMode = 0100755;
constexpr zip_uint32_t folderMode = 0040755;

/// The entries of a folder; an Error when one of them could not be extracted under its own name again.
std::vector<os::FileInfo> storableEntries(const os::FileSystem& files, const std::string& folder) {
    std::vector<std::string> unspellable;
    std::vector<os::FileInfo> entries = files.list(folder, "*", &unspellable);
    if (!unspellable.empty()) {
        std::string shown = unspellable.front();
        // Each byte above 127 becomes one "?", so that the message itself can be shown.
        std::ranges::replace_if(
            shown, [](unsigned char byte) { return byte > 127; }, '?');
        throw Error("The name " + folder + shown +
                    " holds a character that cannot be used. Rename it first.");
    }
    // Compares neighbours only, so it relies on the listing placing names such as Plan.TXT and
    // PLAN.txt next to each other.
    const auto twin = std::ranges::adjacent_find(entries, equalsIgnoringCase, &os::FileInfo::name);
    if (twin != entries.end())
        throw Error("Two names differ only in letter case: " + folder + twin->name + ". Rename one first.");
    return entries;
}

class Packer {
public:
    Packer(const os::FileSystem& files, const std::string& archive)
        : files_(files), archive_(files, archive, ZIP_CREATE) {}

    /// `prefix` is the folder's name in the archive: empty, or ending in "/".
    void addContents(const std::string& folder, const std::string& prefix) {
        const os::FileIdentity identity = files_.info(folder).value().identity;
        // Holds the folders from the top down to the current one. Finding one again means a link
        // closes a loop, which would otherwise recurse without end; two links side by side to the
        // same folder are fine, as each is taken out on the way back.
        if (!foldersAbove_.insert(identity).second)
            throw Error("The link " + folder + " leads back to a folder above it.");
        for (const os::FileInfo& entry : storableEntries(files_, folder)) {
            // The name carries its prefix, so the lock file is left out at the top only:
            // SUB/LOCKED.DCT is still added.
            const std::string name = prefix + entry.name;
            if (entry.isFolder) {
                addFolderEntry(name + '/');
                addContents(folder + entry.name + '\\', name + '/');
            } else if (!isTheArchive(entry) && !equalsIgnoringCase(name, lockFile)) {
                addFile(folder + entry.name, name, entry);
            }
        }
        foldersAbove_.erase(identity);
    }

    int save() {
        // Entries already in the archive count too, so an empty folder is refused only when the
        // archive holds nothing either.
        if (zip_get_num_entries(archive_.handle(), 0) == 0)
            throw Error("There is nothing to add.");
        archive_.save();
        return fileCount_;
    }

private:
    bool isTheArchive(const os::FileInfo& entry) const {
        // A new archive has no info yet and matches no entry.
        return archive_.info() && archive_.info()->identity == entry.identity;
    }

    void addFolderEntry(const std::string& name) {
        const std::string utf8Name = toUtf8(name);
        // Adding to an existing archive meets folders stored earlier; these keep their entry.
        if (zip_name_locate(archive_.handle(), utf8Name.c_str(), 0) >= 0)
            return;
        const zip_int64_t index = zip_dir_add(archive_.handle(), utf8Name.c_str(), ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw archive_.failure("add " + name);
        setMode(index, folderMode);
    }

    void addFile(const std::string& path, const std::string& name, const os::FileInfo& entry) {
        zip_t* zip = archive_.handle();
        zip_source_t* source = fileSource(archive_, files_, path, entry);
        // An entry of the same name is replaced. On success the archive owns the source; on
        // failure it is still ours to free.
        const zip_int64_t index =
            source ? zip_file_add(zip, toUtf8(name).c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                   : -1;
        if (index < 0) {
            zip_source_free(source);
            throw archive_.failure("add " + path);
        }
        zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, compressionLevel);
        setMode(index, entry.isExecutable ? programFileMode : plainFileMode);
        ++fileCount_;
    }

    void setMode(zip_uint64_t index, zip_uint32_t mode) {
        // Unix modes sit in the upper 16 bits of the attributes: 0100644 is 0x81A4 and is stored
        // as 0x81A40000.
        zip_file_set_external_attributes(archive_.handle(), index, 0, ZIP_OPSYS_UNIX, mode << 16);
    }

    const os::FileSystem& files_;
    Archive archive_;
    std::set<os::FileIdentity> foldersAbove_;
    int fileCount_ = 0;
};

} // namespace

int addFolder(const os::FileSystem& files, const std::string& archive, const std::string& folder) {
    if (!files.folderExists(folder))
        throw Error("Cannot find the folder " + folder);
    Packer packer(files, archive);
    packer.addContents(files.fullPath(folder + '\\'), "");
    return packer.save();
}

} // namespace korlith::zip_tool
