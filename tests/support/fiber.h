#pragma once

#include <functional>
#include <memory>

namespace korlith::test {

/// A second stack in the same thread, on which `body` runs until it suspends itself. Nothing thrown may
/// leave `body`.
class Fiber {
public:
    explicit Fiber(std::function<void()> body);
    Fiber(const Fiber&) = delete;
    ~Fiber();

    /// From outside: runs the body until it suspends itself or ends.
    void resume();
    /// From inside the body: goes back to whoever resumed it.
    void suspend();
    bool isInside() const { return inside_; }
    bool hasEnded() const { return ended_; }

private:
    struct Parts;
    static void start(unsigned high, unsigned low);

    std::unique_ptr<Parts> parts_;
    std::function<void()> body_;
    bool inside_ = false, ended_ = false;
};

} // namespace korlith::test
