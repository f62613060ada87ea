#pragma once

#include <functional>
#include <string_view>

namespace korlith {

/// How a long rule says what it is doing. Cheap enough to call for every row. It answers false once the
/// user has asked to stop; a rule that must run to its end ignores the answer.
using Progress = std::function<bool(std::string_view message)>;

/// The progress of a run that nobody watches.
inline bool silently(std::string_view) {
    return true;
}

} // namespace korlith
