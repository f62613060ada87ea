/*
 * Gives a function a stack of its own and switches between it and the caller with the ucontext
 * calls. resume() saves the caller in `outside` and enters `inside`; suspend() goes the opposite
 * way, so the two sides take turns in one thread. start() is the first frame on the new stack and
 * leaves it for good once the body returns. Under the address sanitizer each switch is announced
 * before and confirmed after, on the stack that it reaches.
 */
#include "support/fiber.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <sys/mman.h>
#include <ucontext.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define KORLITH_FIBER_ANNOUNCE 1
#endif

namespace korlith::test {
namespace {

/// Nested forms, Qt's event loops and the sanitizers take a deep stack; pages are only used when touched.
constexpr size_t stackBytes = size_t(256) << 20;

} // namespace

struct Fiber::Parts {
    ucontext_t outside{}, inside{};
    void* stack = nullptr;
    // What the address sanitizer is told of each switch.
    void* fakeStack = nullptr;
    const void* outsideBottom = nullptr;
    size_t outsideSize = 0;
};

Fiber::Fiber(std::function<void()> body) : parts_(std::make_unique<Parts>()), body_(std::move(body)) {
    parts_->stack =
        mmap(nullptr, stackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (parts_->stack == MAP_FAILED)
        throw std::runtime_error("No room for the program's stack");
    getcontext(&parts_->inside);
    parts_->inside.uc_stack.ss_sp = parts_->stack;
    parts_->inside.uc_stack.ss_size = stackBytes;
    // With no context to follow, returning from start() would end the thread; start() therefore
    // leaves through setcontext().
    parts_->inside.uc_link = nullptr;
    const auto self = reinterpret_cast<uintptr_t>(this);
    // makecontext() passes its arguments as ints, so the 64-bit pointer travels in two halves that
    // start() joins again.
    makecontext(&parts_->inside, reinterpret_cast<void (*)()>(&Fiber::start), 2, unsigned(self >> 32),
                unsigned(self & 0xffffffff));
}

Fiber::~Fiber() {
    // Nothing is unwound here: what a suspended body still holds on its stack is not destroyed.
    munmap(parts_->stack, stackBytes);
}

void Fiber::start(unsigned high, unsigned low) {
    auto* fiber = reinterpret_cast<Fiber*>((uintptr_t(high) << 32) | low);
#ifdef KORLITH_FIBER_ANNOUNCE
    // The first entry has no fake stack to restore; it only learns the caller's bounds, which
    // suspend() needs later.
    __sanitizer_finish_switch_fiber(nullptr, &fiber->parts_->outsideBottom, &fiber->parts_->outsideSize);
#endif
    fiber->body_();
    // Both flags must be set before the switch, as nothing after setcontext() runs.
    fiber->ended_ = true;
    fiber->inside_ = false;
#ifdef KORLITH_FIBER_ANNOUNCE
    // A null first argument tells the sanitizer that this stack is finished, so that it drops its
    // fake frames.
    __sanitizer_start_switch_fiber(nullptr, fiber->parts_->outsideBottom, fiber->parts_->outsideSize);
#endif
    setcontext(&fiber->parts_->outside);
    std::abort();
}

void Fiber::resume() {
    // Resuming from inside would overwrite the saved context to which suspend() returns.
    if (ended_ || inside_)
        throw std::logic_error("The fiber cannot be resumed");
    inside_ = true;
#ifdef KORLITH_FIBER_ANNOUNCE
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, parts_->stack, stackBytes);
#endif
    swapcontext(&parts_->outside, &parts_->inside);
#ifdef KORLITH_FIBER_ANNOUNCE
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
}

void Fiber::suspend() {
    inside_ = false;
#ifdef KORLITH_FIBER_ANNOUNCE
    __sanitizer_start_switch_fiber(&parts_->fakeStack, parts_->outsideBottom, parts_->outsideSize);
#endif
    swapcontext(&parts_->inside, &parts_->outside);
#ifdef KORLITH_FIBER_ANNOUNCE
    __sanitizer_finish_switch_fiber(parts_->fakeStack, &parts_->outsideBottom, &parts_->outsideSize);
#endif
    inside_ = true;
}

} // namespace korlith::test
