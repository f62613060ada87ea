#pragma once

#include <string>

namespace korlith::test {

/// The host path of a file of the repository.
std::string sourcePath(const std::string& relative);
/// The host path of a file of this build.
std::string buildPath(const std::string& relative);

} // namespace korlith::test
