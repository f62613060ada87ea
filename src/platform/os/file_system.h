#pragma once

#include "platform/base/date.h"
#include "platform/os/file.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korlith::os {

enum class Access {
    Read,
    ReadWrite,
    /// Read and write a file that is made, or emptied when it exists.
    Create,
};

struct FileInfo {
    /// The last part of the path, spelt as on the disk.
    std::string name;
    bool isFolder = false;
    bool isLink = false;
    bool isReadOnly = false;
    bool isExecutable = false;
    uint64_t size = 0;
    /// When it was last written, in local time; the time is hh:mm:ss.
    Date date;
    std::string time;
    /// The same, in seconds since 1970.
    int64_t lastWritten = 0;
    /// The same, in nanoseconds, as finely as the disk keeps it.
    int64_t lastWrittenPrecisely = 0;
    FileIdentity identity;
};

/// Files and folders by their Windows path texts (`C:\TEMP\Korlith\`).
///
/// `C:` is the Korlith home, `Z:` the host's root, and any other letter the link `drives/<letter>` in the
/// home. A path that begins with "/" lies on `Z:`; one without a drive is taken from the current folder.
/// Names match whatever their letter case. Failures are Errors that name the path; the tests for
/// existence never fail.
class FileSystem {
public:
    /// `hostHome` is made when it is missing.
    explicit FileSystem(std::string hostHome, SystemCalls& calls = SystemCalls::native());
    /// `$KORLITH_HOME`, else `korlith` under the XDG data folder.
    static std::string defaultHostHome();
    const std::string& hostHome() const { return hostHome_; }

    /// Ends in "\". The process's own working folder never changes.
    const std::string& currentFolder() const { return currentFolder_; }
    void setCurrentFolder(std::string_view folder);

    /// With its drive, "\" as the separator, and no "." or ".."; a closing "\" is kept.
    std::string fullPath(std::string_view path) const;
    /// The host's name (UTF-8) for a path, whose last parts need not exist.
    std::string hostPath(std::string_view path) const;
    /// The path text of a host path: on `C:` or a linked drive where it lies there, else on `Z:`.
    std::string fromHostPath(std::string_view hostPath) const;
    /// Whether `path` is `folder` or lies below it, once links are followed.
    bool liesWithin(std::string_view path, std::string_view folder) const;

    std::optional<FileInfo> info(std::string_view path) const;
    bool fileExists(std::string_view path) const;
    bool folderExists(std::string_view path) const;
    /// The host path of the folder, found in one look-up; nothing when there is no such folder.
    std::optional<std::string> hostFolder(std::string_view path) const;
    /// The entries whose names match a pattern with "*" and "?", in name order; none when the folder is
    /// missing. A name that the code page cannot spell is left out, and added to `unspellable` if given.
    std::vector<FileInfo> list(std::string_view folder, std::string_view pattern = "*",
                               std::vector<std::string>* unspellable = nullptr) const;

    File open(std::string_view path, Access access) const;
    /// Makes or empties the file and holds it open until the result is destroyed. InUse when it is held.
    File hold(std::string_view path) const;
    /// As hold(), for a file that must not exist yet: an Error when it does.
    File holdNew(std::string_view path) const;
    std::string read(std::string_view path) const;
    /// Replaces the file with a complete new one, or leaves it as it was.
    void write(std::string_view path, std::string_view bytes) const;
    /// Replaces `to` with a complete copy that has the source's date and runs if the source does, or leaves
    /// it as it was.
    void copy(std::string_view from, std::string_view to) const;
    /// Copies to a name that no file has, writing the copy in place rather than beside: fewer calls, for a
    /// caller that has nothing to keep at that name. The copy is synced, with the source's date, and runs
    /// if the source does; one that fails is erased. An Error when the name is taken.
    void copyToNew(std::string_view from, std::string_view to) const;

    /// Makes the folder and any missing above it.
    void makeFolder(std::string_view folder) const;
    /// Renames a file, over any file of the new name, or a folder, to a name that is free. InUse when a
    /// file that would be moved or replaced is held.
    void move(std::string_view from, std::string_view to) const;
    /// As move(), for a caller that itself holds the files concerned.
    void moveHeld(std::string_view from, std::string_view to) const;
    /// Erases a file if it exists. InUse when it is held.
    void erase(std::string_view path) const;
    /// As erase(), for a caller that holds the file itself, so that nobody else can: the file is not claimed
    /// first.
    void eraseHeld(std::string_view path) const;
    /// Erases a folder, if it exists, with all that is in it. Links are not followed.
    void eraseFolder(std::string_view folder) const;
    /// Erases the drafts of Replacements in the folder that no living one holds, as a process that died
    /// while it replaced a file leaves them.
    void eraseDrafts(std::string_view folder) const;
    /// Rises whenever a name of this layer's comes to mean another file or none: at each move, erasure and
    /// replacement.
    uint64_t renamings() const { return renamings_; }

private:
    friend class Replacement;
    friend class KeptNames;

    /// The names of a folder (UTF-8), remembered while the folder's details stand, as they do until it
    /// changes; by their letters in capitals.
    struct Listing {
        struct stat details;
        std::multimap<std::string, std::string> names;
        /// The look-up of a name at which the listing was last found current.
        uint64_t currentAt = 0;
        /// Taken as current without a look at the folder, while a KeptNames lasts.
        bool isKept = false;
        /// Of a kept folder, the names that nobody else may make there meanwhile; none given, every name.
        std::function<bool(std::string_view name)> isOurs;
    };

    std::string hostDrive(char letter) const;
    /// The host path of a full path, spelt as given.
    std::string speltHostPath(const std::string& full) const;
    /// As info(), with the host path that the path was resolved to.
    std::optional<FileInfo> info(std::string_view path, std::string& host) const;
    /// As hostPath(), with the details of the entry (its link not followed) when it exists as spelt. A path
    /// just found missing as spelt has its parts looked for in other letters at once.
    std::string hostPath(std::string_view path, std::optional<struct stat>& spelt,
                         bool isMissingAsSpelt = false) const;
    std::string unspeltHostPath(const std::string& full, const std::string& drive, const std::string& host,
                                std::string_view path) const;
    std::string spelling(const std::string& hostFolder, const std::string& name, std::string_view path) const;
    /// How the listing spells `name`; as given when it has no such entry.
    std::string listedSpelling(const Listing& listing, const std::string& name, std::string_view path) const;
    const Listing& listingOf(const std::string& hostFolder) const;
    /// Puts the folder's names, as it holds them now, into `listing`, with the details taken just before.
    void list(const std::string& hostFolder, const struct stat& details, Listing& listing) const;
    /// Keeps the names remembered of the folder of `hostPath` current after a change of ours there, if they
    /// were found current at the last look-up of a name; forgets them otherwise.
    void noteChange(const std::string& hostPath, bool exists) const;
    void forgetListingsBelow(const std::string& hostFolder) const;
    /// Where the folder of `host` has its names kept: the host path as spelt there, and whether it is there.
    std::optional<std::pair<std::string, bool>> keptHostPath(const std::string& full, const std::string& host,
                                                             std::string_view path) const;
    /// A folder just made in one whose names are kept has its names kept too: none.
    void keepMadeFolder(const std::string& hostFolder) const;
    /// Opens the file with `flags` and holds it; InUse when it is held, or no longer bears the name once
    /// held.
    File hold(std::string_view path, int flags) const;
    /// Keeps others from holding the file while the result lives; InUse when someone does already.
    File claim(const std::string& hostFile, std::string_view path) const;
    File claim(const std::string& hostFile, std::string_view path, const struct stat& details) const;
    void refuseHeldBelow(const std::string& hostFolder, std::string_view path) const;

    std::string hostHome_;
    SystemCalls* calls_;
    std::string currentFolder_ = "C:\\";
    mutable std::map<std::string, Listing> listings_;
    mutable uint64_t lookUps_ = 0;
    mutable uint64_t renamings_ = 0;
    /// The KeptNames living on this layer.
    mutable int keepers_ = 0;
};

/// While it lives, the names in the folders given, and in folders made in them meanwhile, are taken to be
/// as they were last listed and as this program has changed them since, without a look at the folder: for a
/// step on a folder whose files nobody else may change while it lasts, such as a project held for sole use.
/// A name there has one look for its details only where they are wanted, and one of `ours` (every name, when
/// none is given) missing there is known missing without a call; any other missing name has the folder listed
/// afresh, for another workstation may have made it meanwhile. When it ends, the folders are listed afresh at
/// their next look-up.
class KeptNames {
public:
    KeptNames(const FileSystem& files, std::initializer_list<std::string_view> folders,
              std::function<bool(std::string_view name)> ours = {});
    KeptNames(const KeptNames&) = delete;
    ~KeptNames();

private:
    const FileSystem& files_;
};

/// A file being written beside its destination, which it takes over only on commit().
class Replacement {
public:
    Replacement(const FileSystem& files, std::string_view path);
    Replacement(const Replacement&) = delete;
    ~Replacement();

    /// Adds to the end; buffered, so that it reaches the file in few large writes.
    void append(std::string_view bytes);
    /// Writes over bytes appended before, which stay as long as they were.
    void overwrite(uint64_t offset, std::string_view bytes);
    void makeExecutable() { file_.makeExecutable(); }
    /// Dates the file, where the disk keeps dates. Nothing may be appended afterwards.
    void setLastWritten(int64_t secondsSince1970);
    void commit();

private:
    friend class FileSystem;
    void flush();

    const FileSystem& files_;
    std::string path_;
    std::string hostDraft_;
    File file_;
    std::string buffer_;
    uint64_t written_ = 0;
};

/// Whether a name matches a pattern with "*" and "?", whatever the letter case. "*.*" matches every name.
bool matchesPattern(std::string_view name, std::string_view pattern);

} // namespace korlith::os
