/*
 * Checks that loading settings changes the running session and desktop, not just stored values.
 * One test reads the program's INI file, the other reads the date order kept among the project's
 * codes.
 */
#include "core/configuration.h"
#include "core/project_settings.h"
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

/// A session of a program in C:\Korlith\ and a project in C:\PROJECT\.
class SessionSettingsTest : public testing::Test, public test::ProgramSession {};

TEST_F(SessionSettingsTest, TheConfigurationTakesEffectOnTheDesktopAtOnce) {
    // Settings are found by their position in the file, so the unused lines stay in as empty ones.
    std::vector<std::string> lines(19);
    lines[0] = "MULTIPLE";
    lines[15] = "E:\\INCOMING\\";
    lines[17] = ".T.";
    files.write("C:\\Korlith\\Korlith.INI", join(lines, CRLF));
    session.project.dataLocation = "C:\\PROJECT\\";
    // Starts as the opposite of the file's .T., so only the reading can turn it on.
    desktop.insertMode = false;

    EXPECT_EQ(readIniFile(session, {}), IniFile::Read);
    EXPECT_EQ(session.project.dataLocation, "MULTIPLE");
    EXPECT_EQ(session.memories.lastIncoming, "E:\\INCOMING\\");
    EXPECT_TRUE(desktop.insertMode);
}

TEST_F(SessionSettingsTest, TheProjectsDateOrderBecomesTheProgramsUntilTheNextLoad) {
    createCurrentDatabase(engine, "C:\\PROJECT\\");
    session.project.dataLocation = "C:\\PROJECT\\";
    setDescByRef(session.db(), "0DT", "US");
    loadProjectSettings(session);
    EXPECT_EQ(desktop.dateOrder, DateOrder::MonthDayYear);

    // The second load must replace the order that the first one left on the desktop.
    setDescByRef(session.db(), "0DT", "UK");
    loadProjectSettings(session);
    EXPECT_EQ(desktop.dateOrder, DateOrder::DayMonthYear);
}

} // namespace
} // namespace korlith
