#include "support/scratch_home.h"

#include <cstdlib>
#include <filesystem>

namespace korlith::test {
namespace {

std::string makeTemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "korlith-test-XXXXXX";
    if (!mkdtemp(name.data()))
        throw Error("Cannot make " + name);
    return name;
}

} // namespace

ScratchHome::ScratchHome() : files(makeTemporaryFolder(), faults) {}

ScratchHome::~ScratchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(files.hostHome(), ignored);
}

} // namespace korlith::test
