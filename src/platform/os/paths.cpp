// The members of FileSystem that turn path texts into host paths and back.

#include "platform/base/text.h"
#include "platform/os/file_system.h"
#include "platform/os/host_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace korlith::os {
namespace {

// The two characters alone decide: `C:x` has a drive as well, and fullPath() makes it `C:\x`. The
// cast is needed because isalpha() is undefined for negative char values.
bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Follows a link, so a link to a folder counts; a failed look counts as no folder.
bool isHostFolder(SystemCalls& calls, const std::string& hostPath) {
    struct stat status {};
    return calls.details(hostPath.c_str(), true, status) == 0 && S_ISDIR(status.st_mode);
}

// A folder's times change when a name in it is made, erased or renamed, so equal times on the same
// inode mean that its remembered names still stand.
bool sameDetails(const struct stat& one, const struct stat& other) {
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino && same(one.st_mtim, other.st_mtim) &&
           same(one.st_ctim, other.st_ctim);
}

/// The key of a name in a listing.
std::string capitals(const std::string& hostName) {
    // A name that the code page cannot spell gets the empty key, where a look-up by a real name
    // does not meet it.
    return upper(fromUtf8(hostName).value_or(""));
}

} // namespace

// Gives the remembered names after one look at the folder's details, and reads the folder again
// only when those differ. A kept listing is returned without that look. The reference points into
// listings_, so it lasts only until the entry is erased.
const FileSystem::Listing& FileSystem::listingOf(const std::string& hostFolder) const {
    if (const auto kept = listings_.find(hostFolder); kept != listings_.end() && kept->second.isKept)
        return kept->second;
    struct stat details {};
    // A folder that cannot be looked at leaves no entry in listings_; unspeltHostPath() relies on
    // that to tell it from an empty folder.
    if (calls_->details(hostFolder.c_str(), true, details) < 0) {
        listings_.erase(hostFolder);
        static const Listing none{};
        return none;
    }
    if (const auto found = listings_.find(hostFolder);
        found != listings_.end() && sameDetails(found->second.details, details)) {
        // The stamp lets noteChange() see that the names were checked during the present look-up.
        found->second.currentAt = lookUps_;
        return found->second;
    }
    Listing& listing = listings_[hostFolder];
    listing = {.currentAt = lookUps_};
    list(hostFolder, details, listing);
    return listing;
}

void FileSystem::list(const std::string& hostFolder, const struct stat& details, Listing& listing) const {
    // Only the names and details are replaced; isKept and isOurs stay, so a kept listing that
    // keptHostPath() refreshes is still kept.
    listing.names.clear();
    for (std::string& name : hostNames(*calls_, hostFolder)) {
        std::string key = capitals(name);
        listing.names.emplace(std::move(key), std::move(name));
    }
    // Taken before the listing, so that a change meanwhile is noticed next time.
    listing.details = details;
}

// Call this after the change on disk, and before another name is looked up: a listing stamped 7 is
// patched while lookUps_ is 7, but dropped once it is 8, since others may have changed the folder
// in between.
void FileSystem::noteChange(const std::string& hostPath, bool exists) const {
    const size_t slash = hostPath.rfind('/');
    const std::string folder = hostPath.substr(0, slash), name = hostPath.substr(slash + 1);
    const auto found = listings_.find(folder.empty() ? "/" : folder);
    if (found == listings_.end())
        return;
    struct stat details {};
    // A kept listing retains the details of its last reading, so our own change also makes the
    // folder look altered when keptHostPath() next compares them.
    if (found->second.isKept)
        details = found->second.details;
    else if (found->second.currentAt != lookUps_ ||
             calls_->details(found->first.c_str(), true, details) < 0) {
        listings_.erase(found);
        return;
    }
    // What was listed stands but for this change, for it was found current just before.
    std::multimap<std::string, std::string>& names = found->second.names;
    const std::string key = capitals(name);
    auto [first, end] = names.equal_range(key);
    // One key can hold several names, such as `a.txt` and `A.TXT`, so the exact spelling picks the
    // entry. A name already there is not added again, for listedSpelling() would take the pair as
    // ambiguous.
    while (first != end && first->second != name)
        ++first;
    if (first != end && !exists)
        names.erase(first);
    else if (first == end && exists)
        names.emplace(key, name);
    // The details taken after our change keep it from being mistaken for someone else's at the
    // next look.
    found->second.details = details;
}

// Answers only when the direct parent, spelt as in `host`, is a kept folder. Without a result the
// callers go on to look at the disk.
std::optional<std::pair<std::string, bool>>
FileSystem::keptHostPath(const std::string& full, const std::string& host, std::string_view path) const {
    const size_t slash = host.rfind('/');
    const auto found = slash == std::string::npos ? listings_.end() : listings_.find(host.substr(0, slash));
    if (found == listings_.end() || !found->second.isKept)
        return std::nullopt;
    // Closing separators are cut first, so that `C:\A\B\` gives the name `B` and not an empty one.
    const std::string_view within = std::string_view(full).substr(0, full.find_last_not_of('\\') + 1);
    const std::string name(within.substr(within.rfind('\\') + 1));
    Listing& listing = found->second;
    // A look is spent only on a name that is missing from the listing and that isOurs turns down;
    // with no isOurs set, a missing name is believed missing at once.
    if (!listing.names.contains(upper(name)) && listing.isOurs && !listing.isOurs(name)) {
        // Another workstation may have made it since the folder was listed.
        struct stat details {};
        if (calls_->details(found->first.c_str(), true, details) < 0)
            return std::nullopt;
        if (!sameDetails(listing.details, details))
            list(found->first, details, listing);
    }
    return std::pair(found->first + '/' + listedSpelling(listing, name, path),
                     listing.names.contains(upper(name)));
}

// The new listing starts empty and without isOurs, so names not yet made in the folder are known
// missing without a call.
void FileSystem::keepMadeFolder(const std::string& hostFolder) const {
    const size_t slash = hostFolder.rfind('/');
    if (const auto parent = listings_.find(hostFolder.substr(0, slash));
        parent != listings_.end() && parent->second.isKept)
        listings_[hostFolder] = {.isKept = true};
}

// The added "/" keeps `/a/bc` from being dropped along with `/a/b`. Kept listings go too, which is
// why moveHeld() takes out the one it wants to carry over beforehand.
void FileSystem::forgetListingsBelow(const std::string& hostFolder) const {
    std::erase_if(listings_, [&](const auto& listing) {
        return listing.first == hostFolder || listing.first.starts_with(hostFolder + '/');
    });
}

/// How `name` is spelt in the folder; as given when the folder has no such entry.
std::string FileSystem::spelling(const std::string& hostFolder, const std::string& name,
                                 std::string_view path) const {
    // Each level of a path counts as its own look-up, so after a walk down the levels only the
    // last folder's listing can still be current for noteChange().
    ++lookUps_;
    const std::string exact = toUtf8(name);
    // The exact spelling wins before letter case is considered: with `a.txt` and `A.TXT` both
    // there, `a.txt` is found, while `A.txt` is ambiguous and ends in the Error of
    // listedSpelling().
    if (struct stat status{}; calls_->details((hostFolder + '/' + exact).c_str(), false, status) == 0)
        return exact;
    return listedSpelling(listingOf(hostFolder), name, path);
}

std::string FileSystem::listedSpelling(const Listing& listing, const std::string& name,
                                       std::string_view path) const {
    const auto [first, end] = listing.names.equal_range(upper(name));
    std::vector<std::string> others;
    for (auto other = first; other != end; ++other)
        others.push_back(other->second);
    if (others.size() > 1)
        throw Error("More than one name matches " + std::string(path) + ", differing only in letter case.");
    return others.empty() ? toUtf8(name) : others.front();
}

namespace {

/// Without links, "." and "..", and ending in "/".
std::string canonicalFolder(SystemCalls& calls, const std::string& hostPath) {
    // Where nothing could be resolved, the path is used as given. The closing "/" makes prefix
    // tests compare whole levels: `/a/bc/` does not start with `/a/b/`.
    const std::string resolved = calls.resolved(hostPath.c_str());
    const std::string& folder = resolved.empty() ? hostPath : resolved;
    return folder.ends_with('/') ? folder : folder + '/';
}

} // namespace

std::string FileSystem::defaultHostHome() {
    const auto variable = [](const char* name) {
        // getenv() returns null for an unset variable, from which no std::string may be made;
        // unset and empty are treated alike.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    if (const std::string home = variable("KORLITH_HOME"); !home.empty())
        return home;
    const std::string data = variable("XDG_DATA_HOME");
    return (data.empty() ? variable("HOME") + "/.local/share" : data) + "/korlith";
}

// hostHome_ is declared before calls_ and so is set first; it must use the parameter, not the
// member.
FileSystem::FileSystem(std::string hostHome, SystemCalls& calls)
    : hostHome_(canonicalFolder(calls, std::filesystem::absolute(hostHome))), calls_(&calls) {
    // hostHome_ is held without the closing "/", because host paths are built by adding "/" and a
    // name.
    hostHome_.pop_back();
    // Goes down level by level: `/srv/k` is checked as `/srv`, then, when find() gives npos, as
    // the whole path, after which the loop ends.
    for (size_t end = hostHome_.find('/', 1);; end = hostHome_.find('/', end + 1)) {
        const std::string level = hostHome_.substr(0, end);
        if (!isHostFolder(calls, level)) {
            const int result = calls.makeFolder(level.c_str());
            // Another process may make the level between the look and this call, so -EEXIST is no
            // failure.
            if (result < 0 && result != -EEXIST)
                throw fileError("make the folder", fromUtf8(level).value_or(level), result);
        }
        if (end == std::string::npos)
            break;
    }
}

void FileSystem::setCurrentFolder(std::string_view folder) {
    // Tested before the assignment, so a failure leaves the current folder as it was.
    if (!folderExists(folder))
        throw fileError("open the folder", folder, -ENOENT);
    currentFolder_ = fullPath(std::string(folder) + '\\');
}

// Works on the text alone, without a look at the disk. With `C:\A\` current, `b\..\c.txt` becomes
// `C:\A\c.txt`, and the empty path becomes `C:\A\`.
std::string FileSystem::fullPath(std::string_view path) const {
    std::string text = replaceAll(path, "/", "\\");
    // Tests `path`, not `text`, whose slashes are already turned: `//x` thus lies on `Z:` and is
    // not refused as a network folder.
    if (path.starts_with('/'))
        text.insert(0, "Z:");
    else if (path.starts_with("\\\\"))
        throw Error("Cannot reach " + text + ": a network folder needs a drive letter.");
    else if (path.starts_with('\\'))
        text.insert(0, currentFolder_, 0, 2);
    else if (!hasDrive(path))
        text.insert(0, currentFolder_);

    // The drive is put in capitals here because hostDrive() compares the letter with `C` and `Z`.
    std::vector<std::string> parts{upper(text.substr(0, 2))};
    for (std::string& part : split(std::string_view(text).substr(2), '\\')) {
        // The drive itself is never popped, so `C:\..\x` gives `C:\x`.
        if (part == ".." && parts.size() > 1)
            parts.pop_back();
        else if (!part.empty() && part != "." && part != "..")
            parts.push_back(std::move(part));
    }
    // An empty last part makes join() end in "\"; a bare drive needs it too, so its root is `C:\`,
    // three characters long, which other methods test for.
    if (parts.size() == 1 || text.ends_with('\\'))
        parts.emplace_back();
    return join(parts, "\\");
}

std::string FileSystem::hostDrive(char letter) const {
    if (letter == 'C')
        return hostHome_;
    // Empty, because the parts are added with a leading "/".
    if (letter == 'Z')
        return "";
    const std::string drive = {letter, ':'}, links = hostHome_ + "/drives";
    // The link may be named in either letter case. spelling() advances lookUps_, so resolving such
    // a drive outdates earlier stamps.
    const std::string link = links + '/' + spelling(links, {letter}, drive);
    if (!isHostFolder(*calls_, link))
        throw Error("The drive " + drive + " is not available.", ENODEV);
    return link;
}

std::string FileSystem::speltHostPath(const std::string& full) const {
    std::string host = hostDrive(full[0]);
    // Empty parts are skipped, so a closing "\" leaves no trace in the host path: `Z:\tmp\` gives
    // `/tmp`.
    for (const std::string& part : split(std::string_view(full).substr(2), '\\')) {
        if (!part.empty())
            host += '/' + toUtf8(part);
    }
    return host.empty() ? "/" : host;
}

std::string FileSystem::hostPath(std::string_view path) const {
    // A name in a folder whose names are kept needs no look.
    if (keepers_ > 0 && path.find('\0') == std::string_view::npos) {
        const std::string full = fullPath(path);
        if (const auto kept = keptHostPath(full, speltHostPath(full), path)) {
            // Counts as a look-up although the disk was not asked, so that noteChange() does not
            // trust listings stamped for an earlier name.
            ++lookUps_;
            return kept->first;
        }
    }
    std::optional<struct stat> spelt;
    return hostPath(path, spelt);
}

std::string FileSystem::hostPath(std::string_view path, std::optional<struct stat>& spelt,
                                 bool isMissingAsSpelt) const {
    // The system calls take C strings, which would end at the null character and name another
    // file.
    if (path.find('\0') != std::string_view::npos)
        throw fileError("use the name", replaceAll(path, {"\0", 1}, "?"), -EINVAL);
    const std::string full = fullPath(path);
    const std::string drive = hostDrive(full[0]);
    // Where the whole path exists as spelt, each of its parts is spelt so on the disk: one look settles it.
    const std::string host = speltHostPath(full);
    // Counted after the drive is resolved, which may count look-ups of its own; listings read from
    // here on bear the stamp that noteChange() expects.
    ++lookUps_;
    // A drive's root has no name to search for. `spelt` stays empty here as for a missing path;
    // info() tells them apart by the length of the full path.
    if (host == (drive.empty() ? "/" : drive))
        return host;
    if (isMissingAsSpelt)
        return unspeltHostPath(full, drive, host, path);
    // Missing from a folder whose names are kept, it needs no look; one that is there is looked at for its
    // details.
    if (const auto kept = keepers_ > 0 ? keptHostPath(full, host, path) : std::nullopt; kept && !kept->second)
        return kept->first;
    if (struct stat status{}; calls_->details(host.c_str(), false, status) == 0) {
        spelt = status;
        return host;
    }
    return unspeltHostPath(full, drive, host, path);
}

std::string FileSystem::unspeltHostPath(const std::string& full, const std::string& drive,
                                        const std::string& host, std::string_view path) const {
    // Most often only the last name is missing, from a folder spelt as given: its listing settles that name
    // without a look at each folder above.
    const std::vector<std::string> parts = split(std::string_view(full).substr(2), '\\');
    const auto last =
        std::find_if(parts.rbegin(), parts.rend(), [](const std::string& part) { return !part.empty(); });
    // There must be a folder between the drive and the last name. With the home `/h`, `C:\A\b` is
    // `/h/A/b`, its last slash at 4, past the drive's 2 characters; for `C:\b` it is at 2, and the
    // loop below does the work.
    if (const size_t slash = host.rfind('/'); last != parts.rend() && slash > drive.size()) {
        const std::string folder = host.substr(0, slash);
        const Listing& listing = listingOf(folder);
        // Without an entry the folder could not be looked at as spelt, so its own name may differ
        // in letter case too.
        if (listings_.contains(folder))
            return folder + '/' + listedSpelling(listing, *last, path);
    }
    std::string resolved = drive;
    // Each part is sought in the folder resolved so far; one that is not found is taken as given,
    // and so the path may end in parts that do not exist.
    for (const std::string& part : split(std::string_view(full).substr(2), '\\')) {
        if (!part.empty())
            resolved += '/' + spelling(resolved, part, path);
    }
    return resolved.empty() ? "/" : resolved;
}

// The longest matching root wins. With the home `/h` and drive D linked to `/h/x`, `/h/x/f`
// matches `/h/` and `/h/x/`, and becomes `D:\f`.
std::string FileSystem::fromHostPath(std::string_view hostPath) const {
    const std::string wanted = canonicalFolder(*calls_, std::string(hostPath));
    char drive = 'Z';
    size_t rootSize = 1;
    for (char letter = 'A'; letter < 'Z'; ++letter) {
        std::string root;
        // hostDrive() throws for a letter without a usable link; attempt() lets the search go on
        // to the next one.
        if (attempt([&] { root = canonicalFolder(*calls_, hostDrive(letter)); }) && root.size() > rootSize &&
            wanted.starts_with(root)) {
            drive = letter;
            rootSize = root.size();
        }
    }
    // A "\" in a host name would be read back as a separator and lead to another path, so it is
    // refused like a name that cannot be spelt.
    std::optional<std::string> rest = fromUtf8(wanted.substr(rootSize));
    if (!rest || contains(*rest, "\\"))
        throw Refusal("That name holds a character that cannot be used. Rename the file or folder first.");
    // canonicalFolder() added a closing "/"; it stays only if the caller's path had one.
    if (!rest->empty() && !hostPath.ends_with('/'))
        rest->pop_back();
    return std::string{drive, ':', '\\'} + replaceAll(*rest, "/", "\\");
}

bool FileSystem::liesWithin(std::string_view path, std::string_view folder) const {
    bool within = false;
    attempt([&] {
        // Both sides end in "/", so a folder lies within itself, but `C:\AB` not within `C:\A`. A
        // path that cannot be resolved leaves the answer at false.
        within =
            canonicalFolder(*calls_, hostPath(path)).starts_with(canonicalFolder(*calls_, hostPath(folder)));
    });
    return within;
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    const std::string text = upper(name), wanted = pattern == "*.*" ? "*" : upper(pattern);
    size_t at = 0, wantedAt = 0, star = std::string::npos, atStar = 0;
    // Matches greedily, going back only to the latest "*". For `ABC` and `*C`, the star first
    // takes nothing, then `A`, then `AB`, after which `C` fits.
    while (at < text.size()) {
        if (wantedAt < wanted.size() && wanted[wantedAt] == '*') {
            star = wantedAt++;
            atStar = at;
        } else if (wantedAt < wanted.size() && (wanted[wantedAt] == '?' || wanted[wantedAt] == text[at])) {
            ++at;
            ++wantedAt;
        } else if (star != std::string::npos) {
            // Lets the star take one character more and tries the rest of the pattern again from
            // there.
            wantedAt = star + 1;
            at = ++atStar;
        } else {
            return false;
        }
    }
    // The name is used up; what is left of the pattern may only be stars, which match nothing at
    // all as well.
    return wanted.find_first_not_of('*', wantedAt) == std::string::npos;
}

} // namespace korlith::os
