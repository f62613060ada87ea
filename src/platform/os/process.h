#pragma once

#include "platform/os/file_system.h"

#include <functional>
#include <string>
#include <vector>

namespace korlith::os {

/// The value of an environment variable; empty when it is unset or the code page cannot spell it.
std::string environmentValue(const char* name);
/// The operating system's name and version, for showing.
std::string systemDescription();
/// The host path of the running program's file.
std::string hostProgramPath();
/// The host path of the folder in which this process was started.
std::string hostStartingFolder();
/// Whether a process other than this one runs the program file `program`, however it was started and
/// wherever it keeps its lock.
bool isProgramRunning(const FileSystem& files, std::string_view program);

/// Starts a program and leaves it to run. No shell is involved; it shares this Korlith home and starts
/// in the current folder.
void startProgram(const FileSystem& files, std::string_view program,
                  const std::vector<std::string>& arguments = {});

/// Runs a program to its end and answers its exit status (128 and the signal when it was killed).
/// `output` is given what it prints, and an empty text several times a second while it prints nothing.
int runProgram(const FileSystem& files, std::string_view program, const std::vector<std::string>& arguments,
               const std::function<void(std::string_view)>& output);

/// Whether the text begins with http:// or https://, in any letter case.
bool isWebAddress(std::string_view text);

/// Hands a file or an http(s) address to the program that the desktop has for it, as one argument.
/// A file is never itself run. `$KORLITH_OPENER` names another opener than the desktop's.
void openWithDesktop(const FileSystem& files, std::string_view fileOrAddress);

} // namespace korlith::os
