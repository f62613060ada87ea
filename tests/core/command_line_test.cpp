#include "core/command_line.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

struct CommandLineCase {
    std::vector<std::string> arguments;
    std::optional<std::string> docLocation, lockDir;
};

TEST(CommandLine, HonoursOneSwitchAndTakesAllBehindItAsItsFolder) {
    const CommandLineCase cases[] = {
        {{}, {}, {}},
        {{"-pS:\\PROJ", "LIST"}, "S:\\PROJ LIST\\", {}},
        {{"-P'S:\\PROJ", "LIST'"}, "S:\\PROJ LIST\\", {}},
        {{"-XD:\\LOCKS"}, {}, "D:\\LOCKS\\"},
        {{"-PS:\\LIST\\", "-XD:\\LOCKS"}, "S:\\LIST\\ -XD:\\LOCKS\\", {}},
        {{"-P"}, "\\", {}},
        {{"PROJECT", "-PS:\\LIST"}, {}, {}},
    };
    for (const CommandLineCase& example : cases) {
        const CommandLine line = readCommandLine(example.arguments);
        EXPECT_EQ(line.docLocation, example.docLocation) << testing::PrintToString(example.arguments);
        EXPECT_EQ(line.lockDir, example.lockDir) << testing::PrintToString(example.arguments);
    }
}

} // namespace
} // namespace korlith
