#pragma once

#include "platform/os/file_system.h"

namespace korlith {

/// Whether a file matches the name, whose last part may hold "*" and "?". Folders do not count.
bool myFile(const os::FileSystem& files, std::string_view name);
/// The parent of a folder or web address, or the folder of a file; empty when there is none. The last
/// character is passed over, so "C:\TEMP\Korlith\" gives "C:\TEMP\" and "C:\" gives "C:".
std::string myPathAbove(std::string_view path);
/// The text up to and including its last ":" or "\"; a folder ending in "\" is itself.
std::string myFullPath(std::string_view name);
/// What follows myFullPath().
std::string fileNameOf(std::string_view path);
/// The path's drive, as "C:"; the current drive when it names none.
std::string myVolName(const os::FileSystem& files, std::string_view path);
/// Trimmed, and ending in "\" unless it is empty.
std::string asFolder(std::string_view path);
/// Copies a file, making the destination's folder. False when this copy failed; the destination is then
/// as it was.
bool copyFile(const os::FileSystem& files, std::string_view from, std::string_view to);

/// The text of the box that browser() shows for a missing file.
std::string pageMissingMessage(std::string_view file);
/// Opens a file, or a web address, with the program that the desktop has for it, and does not wait. The
/// name is handed over as one argument; nothing is run through a shell. A Refusal, titled "Problem", when
/// the file is missing.
void browser(const os::FileSystem& files, std::string_view fileOrAddress);

} // namespace korlith
