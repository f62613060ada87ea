#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace korlith::net {

struct TransferProgress {
    uint64_t sent = 0;
    uint64_t received = 0;
    /// The size of the reply; 0 as long as the server has not told it.
    uint64_t expected = 0;
};

/// How a caller follows a transfer, and how long it lets it take.
struct Watch {
    /// Called several times a second, also while nothing moves, so that a form can keep its window alive.
    /// Whatever it throws ends the transfer and reaches the caller.
    std::function<void(const TransferProgress&)> onProgress;
    /// The transfer has timed out when no byte has moved for this long.
    std::chrono::milliseconds longestSilence = std::chrono::seconds(60);
    std::chrono::milliseconds longestTransfer = std::chrono::hours(1);
};

} // namespace korlith::net
