#include "platform/table/storage/table_files.h"

#include "platform/base/text.h"
#include "platform/table/storage/table_header.h"

#include <cerrno>

namespace korlith::table::storage {
namespace {

void settleCompanion(const os::FileSystem& files, const std::string& path, bool isWanted) {
    if (!isWanted)
        files.erase(path);
    else if (files.fileExists(draftPath(path)))
        files.moveHeld(draftPath(path), path);
}

} // namespace

TablePaths::TablePaths(std::string rowsPath) : rows(std::move(rowsPath)) {
    const size_t dot = rows.find_last_of(".\\");
    const std::string stem = dot != std::string::npos && rows[dot] == '.' ? rows.substr(0, dot) : rows;
    // Only a .DBF file lends its companions its bare name, or a container would take a member's.
    const std::string base = equalsIgnoringCase(rows.substr(stem.size()), ".DBF") ? stem : rows;
    memos = base + ".FPT";
    index = base + ".CDX";
}

std::string draftPath(const std::string& path) {
    return path + ".NEW";
}

HeldFile openAsAllowed(const os::FileSystem& files, std::string_view path) {
    try {
        return {files.open(path, os::Access::ReadWrite)};
    } catch (const Error& error) {
        if (error.number() != EACCES && error.number() != EROFS && error.number() != EPERM)
            throw;
        return {files.open(path, os::Access::Read), false};
    }
}

HeldFile openHeld(const os::FileSystem& files, std::string_view path, Sharing sharing) {
    // A table may be replaced between the opening and the lock; the file is then no longer the one named.
    for (int tries = 0; tries < 3; ++tries) {
        HeldFile held = openAsAllowed(files, path);
        held.isExclusive = sharing != Sharing::Shared && held.isWritable;
        if (!held.file.tryLock(held.isExclusive ? os::LockKind::Exclusive : os::LockKind::Shared,
                               os::File::heldByte))
            break;
        const std::optional<os::FileInfo> named = files.info(path);
        std::tie(held.identity, held.size) = held.file.identityAndSize();
        if (named && named->identity == held.identity) {
            held.lastWritten = named->lastWrittenPrecisely;
            return held;
        }
    }
    throw os::InUse(files.fullPath(path));
}

os::File claimTable(const os::FileSystem& files, std::string_view path) {
    if (!files.fileExists(path))
        return {};
    HeldFile held = openHeld(files, path, Sharing::Exclusive);
    if (!held.isWritable)
        throw os::fileError("replace", held.file.path(), -EACCES);
    // New drafts must not overwrite those that the present table still needs.
    if (attempt([&] { TableHeader::readFrom(held.file); }))
        finishReplacement(files, held.file);
    return std::move(held.file);
}

void finishReplacement(const os::FileSystem& files, os::File& rows) {
    TableHeader header = TableHeader::readFrom(rows);
    if (header.mark() != Mark::Replacing)
        return;
    const TablePaths paths(rows.path());
    settleCompanion(files, paths.memos, header.has(TableHeader::hasMemos));
    settleCompanion(files, paths.index, header.has(TableHeader::hasIndex));
    header.writeMark(rows, Mark::None);
}

} // namespace korlith::table::storage
