/*
 * Checks how command line arguments become the folders of an installation. readStartSwitches
 * parses the arguments and applyStartSwitches writes the outcome into an Installation, from which
 * the temp folder and the files in it also follow.
 */
#include "core/start_switches.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

// One command line and the values it must leave in the installation.
struct SwitchCase {
    std::vector<std::string> arguments;
    std::string docLocation;
    bool docDefault;
    std::string lockDir;
};

TEST(StartSwitchesTest, OneSwitchTakesAllThatFollowsItAsItsFolder) {
    const std::string program = "C:\\KORLITH\\";
    // The arguments after a switch are joined with blanks and closed with a backslash: -p, S:\PROJ
    // and LIST give S:\PROJ LIST\. A later -X is therefore swallowed by an earlier -P, and a bare
    // -P leaves just the backslash. Without a leading hyphen nothing counts as a switch.
    for (const SwitchCase& example : std::vector<SwitchCase>{
             {{}, "C:\\$WorkStation\\", true, program},
             {{"-p", "S:\\PROJ", "LIST"}, "S:\\PROJ LIST\\", false, program},
             {{"-P'S:\\PROJ", "LIST'"}, "S:\\PROJ LIST\\", false, program},
             {{"-PS:\\LIST\\"}, "S:\\LIST\\", false, program},
             {{"-XD:\\LOCKS"}, "C:\\$WorkStation\\", true, "D:\\LOCKS\\"},
             {{"-x", "D:\\LOCKS"}, "C:\\$WorkStation\\", true, "D:\\LOCKS\\"},
             {{"-PS:\\LIST", "-XD:\\LOCKS"}, "S:\\LIST -XD:\\LOCKS\\", false, program},
             {{"-P"}, "\\", false, program},
             {{"/P", "S:\\LIST"}, "C:\\$WorkStation\\", true, program},
             {{"S:\\LIST"}, "C:\\$WorkStation\\", true, program},
         }) {
        Installation installation;
        // Both start at the program's folder, so a case without its own -X shows that the lock
        // folder is left alone.
        installation.whereAmI = installation.lockDir = program;
        applyStartSwitches(installation, readStartSwitches(example.arguments));
        const std::string seen = testing::PrintToString(example.arguments);
        EXPECT_EQ(installation.docLocation, example.docLocation) << seen;
        EXPECT_EQ(installation.docDefault, example.docDefault) << seen;
        EXPECT_EQ(installation.lockDir, example.lockDir) << seen;
    }
}

TEST(StartSwitchesTest, CopiesWithLockFoldersOfTheirOwnHaveTempFoldersOfTheirOwn) {
    Installation shared, first, second, again;
    applyStartSwitches(shared, readStartSwitches({"-PS:\\LIST"}));
    applyStartSwitches(first, readStartSwitches({"-XD:\\LOCKS\\ONE"}));
    applyStartSwitches(second, readStartSwitches({"-XD:\\LOCKS\\TWO"}));
    applyStartSwitches(again, readStartSwitches({"-xd:\\locks\\one"}));

    EXPECT_EQ(shared.tempDir, "C:\\TEMP\\Korlith\\");
    // The lock folder adds a level to the temp path: an X and eight hexadecimal digits, equal for
    // equal folders.
    EXPECT_THAT(first.tempDir, testing::MatchesRegex(R"(C:\\TEMP\\Korlith\\X[0-9A-F]{8}\\)"));
    EXPECT_NE(first.tempDir, second.tempDir);
    EXPECT_EQ(first.tempDir, again.tempDir) << "the same folder in another letter case";
    EXPECT_EQ(first.cpyShop, first.tempDir + "COPYSHOP.TXT");
}

} // namespace
} // namespace korlith
