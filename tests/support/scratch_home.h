#pragma once

#include "platform/os/file_system.h"
#include "support/faulty_calls.h"

namespace korlith::test {

/// An empty Korlith home that is erased when the test ends.
class ScratchHome {
public:
    ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ~ScratchHome();

    /// Passes every call on until it is told to fail.
    FaultyCalls faults;
    os::FileSystem files;
};

} // namespace korlith::test
