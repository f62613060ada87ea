/*
 * Unpacks a zip archive in two passes over its entries. The first turns each one into a checked
 * Entry, so that a refused name or link throws before a folder or file is made. The second makes
 * each entry's folder and copies the bytes of files in chunks. The archive stays open through
 * both, because an Entry holds only an index into it, not the data.
 */
#include "app/zip_tool/extract.h"

#include "app/zip_tool/archive.h"
#include "platform/base/text.h"

#include <algorithm>

namespace korlith::zip_tool {
namespace {

// The bits of a Unix file mode, as archives hold them on every system.
constexpr zip_uint32_t kindBits = 0170000;
constexpr zip_uint32_t linkKind = 0120000;
constexpr zip_uint32_t executableBit = 0100;

struct Entry {
    zip_uint64_t index;
    /// Where it goes; a folder's ends in "\".
    std::string path;
    // The unpacked size that the archive declares; extractFile() takes it as the upper limit.
    uint64_t size;
    int64_t lastWritten;
    bool isExecutable;
};

// The mode is the upper half of the attributes: 0x81ED0000 gives octal 100755, an executable file
// and no link. Entries from other systems answer 0, which is neither.
zip_uint32_t modeOf(const Archive& archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive.handle(), index, 0, &system, &attributes);
    return system == ZIP_OPSYS_UNIX ? attributes >> 16 : 0;
}

bool leavesItsFolder(const std::string& name) {
    const std::vector<std::string> parts = split(name, '\\');
    return name.empty() || name.starts_with('\\') || parts.front().ends_with(':') ||
           std::ranges::count(parts, "..") > 0;
}

Entry checkedEntry(const os::FileSystem& files, const Archive& archive, zip_uint64_t index,
                   const std::string& folder) {
    zip_stat_t status;
    if (zip_stat_index(archive.handle(), index, 0, &status) != 0)
        throw archive.failure("read the archive");
    const std::optional<std::string> stored = fromUtf8(status.name);
    if (!stored)
        throw Error("A name in the archive holds a character that cannot be used.");
    // This must come before leavesItsFolder(), which splits at backslashes only. It also gives a
    // folder's entry the ending by which extractArchive() knows it.
    const std::string name = replaceAll(*stored, "/", "\\");
    const zip_uint32_t mode = modeOf(archive, index);
    if ((mode & kindBits) == linkKind)
        throw Error("The entry " + *stored + " is a link.");
    if (leavesItsFolder(name) || !files.liesWithin(folder + name, folder))
        throw Error("The entry " + *stored + " would land outside " + folder);
    return {index, folder + name, status.size, status.mtime, (mode & executableBit) != 0};
}

void extractFile(const os::FileSystem& files, const Archive& archive, const Entry& entry) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> source(
        zip_fopen_index(archive.handle(), entry.index, 0), zip_fclose);
    if (!source)
        throw archive.failure("extract " + entry.path);

    os::Replacement file(files, entry.path);
    char chunk[1 << 16];
    uint64_t total = 0;
    // The library compares the checksum in the read that finds the end.
    while (const zip_int64_t size = zip_fread(source.get(), chunk, sizeof chunk)) {
        // The total is tested before the chunk is written. With 100000 bytes declared, chunks of
        // 65536 and 34464 pass, and one byte more throws, leaving commit() uncalled.
        if (size < 0 || (total += size) > entry.size)
            throw Error("Cannot extract " + entry.path + ": the archive is damaged.");
        file.append({chunk, static_cast<size_t>(size)});
    }
    // Some shares keep no permissions; the file is good all the same.
    if (entry.isExecutable)
        attempt([&] { file.makeExecutable(); });
    file.setLastWritten(entry.lastWritten);
    file.commit();
}

} // namespace

int extractArchive(const os::FileSystem& files, const std::string& archive, const std::string& folder) {
    const Archive source(files, archive, ZIP_RDONLY);
    // checkedEntry() joins folder and name with nothing between them, hence the added backslash.
    const std::string target = files.fullPath(folder + '\\');
    std::vector<Entry> entries;
    for (zip_int64_t index = 0; index < zip_get_num_entries(source.handle(), 0); ++index)
        entries.push_back(checkedEntry(files, source, index, target));

    int fileCount = 0;
    for (const Entry& entry : entries) {
        // Cuts after the last backslash: "out\a\b.txt" gives "out\a\", and a folder's entry gives
        // itself, so empty folders are made too.
        files.makeFolder(entry.path.substr(0, entry.path.rfind('\\') + 1));
        if (!entry.path.ends_with('\\')) {
            extractFile(files, source, entry);
            ++fileCount;
        }
    }
    return fileCount;
}

} // namespace korlith::zip_tool
