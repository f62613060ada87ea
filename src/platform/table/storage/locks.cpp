/*
 * Lets one user at a time write a table by locking two bytes of its file, the turn first and then
 * the writer's byte, with growing pauses between tries.
 */
#include "platform/table/storage/locks.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace korlith::table::storage {
namespace {

using namespace std::chrono_literals;

constexpr uint64_t writerByte = 0x7FFFFFFE;
/// Held by the one who is next in turn for the writer's byte.
constexpr uint64_t turnByte = 0x80000000;

} // namespace

void Patience::wait(const os::File& file) {
    const auto now = std::chrono::steady_clock::now();
    start_ = start_.value_or(now);
    const std::chrono::nanoseconds waited = now - *start_;
    if (waited >= limit_)
        throw Error(file.path() + " is locked by another user. Try again later.", EBUSY);
    // After 10.24 ms of waiting the pause is 320 µs; it stays at 50 µs up to 1.6 ms and at 2 ms
    // from 64 ms on.
    std::this_thread::sleep_for(std::clamp<std::chrono::nanoseconds>(waited / 32, 50us, 2ms));
}

void takeWriterLock(os::File& file, os::LockKind kind, Patience patience) {
    while (!file.tryLock(kind, turnByte))
        patience.wait(file);
    try {
        // The same patience goes on, so its limit covers both waits together.
        while (!tryWriterLock(file, kind))
            patience.wait(file);
    } catch (...) {
        file.unlock(turnByte);
        throw;
    }
    file.unlock(turnByte);
}

bool tryWriterLock(os::File& file, os::LockKind kind) {
    return file.tryLock(kind, writerByte);
}

void releaseWriterLock(os::File& file) noexcept {
    file.unlock(writerByte);
}

} // namespace korlith::table::storage
