#pragma once

#include "platform/os/file.h"

#include <chrono>
#include <optional>

namespace korlith::table::storage {

/// A bounded wait for other users of a file.
class Patience {
public:
    explicit Patience(std::chrono::milliseconds limit) : limit_(limit) {}

    /// Sleeps a little; an Error once the time is up.
    void wait(const os::File& file);

private:
    std::chrono::milliseconds limit_;
    std::optional<std::chrono::steady_clock::time_point> start_;
};

// The lock that makes its holder a table's only writer. A file that is open only for reading takes it as
// LockKind::Shared, which keeps writers out just as well.

/// Waits its turn: whoever has just released the lock cannot take it again ahead of those who wait.
void takeWriterLock(os::File& file, os::LockKind kind, Patience patience);
bool tryWriterLock(os::File& file, os::LockKind kind);
void releaseWriterLock(os::File& file) noexcept;

} // namespace korlith::table::storage
