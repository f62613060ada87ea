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
        {{"-x", "D:\\LOCKS"}, {}, "D:\\LOCKS\\"},
        {{"-PS:\\LIST\\"}, "S:\\LIST\\", {}},
        {{"PROJECT", "-PS:\\LIST"}, {}, {}},
    };
    for (const CommandLineCase& example : cases) {
        const CommandLine line = readCommandLine(example.arguments);
        EXPECT_EQ(line.docLocation, example.docLocation) << testing::PrintToString(example.arguments);
        EXPECT_EQ(line.lockDir, example.lockDir) << testing::PrintToString(example.arguments);
    }
}

TEST(CommandLine, CopiesWithLockFoldersOfTheirOwnHaveTempFoldersOfTheirOwn) {
    Installation shared, first, second, again;
    applyCommandLine(shared, readCommandLine({"-PS:\\LIST"}));
    applyCommandLine(first, readCommandLine({"-XD:\\LOCKS\\ONE"}));
    applyCommandLine(second, readCommandLine({"-XD:\\LOCKS\\TWO"}));
    applyCommandLine(again, readCommandLine({"-xd:\\locks\\one"}));

    EXPECT_EQ(shared.docLocation, "S:\\LIST\\");
    EXPECT_FALSE(shared.docDefault);
    EXPECT_EQ(shared.tempDir, "C:\\TEMP\\Korlith\\");
    EXPECT_EQ(first.lockDir, "D:\\LOCKS\\ONE\\");
    EXPECT_TRUE(first.docDefault);
    EXPECT_THAT(first.tempDir, testing::MatchesRegex(R"(C:\\TEMP\\Korlith\\X[0-9A-F]{8}\\)"));
    EXPECT_NE(first.tempDir, second.tempDir);
    EXPECT_EQ(first.tempDir, again.tempDir) << "the same folder in another letter case";
    EXPECT_EQ(first.cpyShop, first.tempDir + "COPYSHOP.TXT");
}

} // namespace
} // namespace korlith
