/*
 * Puts relative paths behind the source and build folders, which macros fix at compile time.
 */
#include "support/locations.h"

namespace korlith::test {

std::string sourcePath(const std::string& relative) {
    return SOURCE_FOLDER "/" + relative;
}

std::string buildPath(const std::string& relative) {
    return BUILD_FOLDER "/" + relative;
}

} // namespace korlith::test
