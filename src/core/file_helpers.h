#pragma once

#include "platform/os/file_system.h"

namespace korlith {

/// Whether a file matches the name, whose last part may hold "*" and "?". Folders do not count.
bool myFile(const os::FileSystem& files, std::string_view name);
/// The parent of a folder or web address, or the folder of a file; empty when there is none.
std::string myPathAbove(std::string_view path);
/// The text up to and including its last ":" or "\".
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

/// Opens a file with the program that the desktop has for it; a Refusal when it is missing.
void browser(const os::FileSystem& files, std::string_view file);

} // namespace korlith
