#pragma once

#include "platform/base/error.h"

#include <functional>
#include <string>

namespace korlith::test {

/// The text of the Error that a step raises.
inline std::string failureOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Error& error) {
        return error.what();
    }
    return "(it did not fail)";
}

/// The text of the Refusal that a step raises; any other failure goes on to the test.
inline std::string refusalOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Refusal& refusal) {
        return refusal.what();
    }
    return "(it was not refused)";
}

} // namespace korlith::test
