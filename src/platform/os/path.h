#pragma once

#include <string>
#include <string_view>

namespace korlith::os {

/// The path with a closing "\"; the empty text stays empty.
inline std::string asFolder(std::string_view path) {
    return std::string(path) + (path.empty() || path.ends_with('\\') ? "" : "\\");
}

} // namespace korlith::os
