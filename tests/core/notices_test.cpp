/*
 * Checks the texts shown when something goes wrong. judgeFailure turns an exception into a
 * verdict, which is a notice together with whether the program must end, and the start-up boxes
 * come from functions of their own. Only printer failures are expected to let the run go on.
 */
#include "core/notices.h"

#include "platform/base/error.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

TEST(NoticesTest, AnUnexpectedFailureEndsTheProgramWithItsNumberNatureAndPlace) {
    // An Error remembers where it was made, so the notice is expected to name this test file and
    // its TestBody.
    const Error failure("Cannot write C:\\KORLITH\\Korlith.INI: No space left on device", 28);
    const Verdict verdict = judgeFailure(failure);
    EXPECT_TRUE(verdict.endsProgram);
    EXPECT_EQ(verdict.notice.title, "Error");
    EXPECT_EQ(verdict.notice.sign, forms::Sign::Exclamation);
    // Taken from the error itself, so the test still holds when lines are added above.
    const std::string line = std::to_string(failure.where().line());
    // The pattern has to match the whole text. The path and the function's name are left loose
    // with ".*", as compilers spell function names differently.
    EXPECT_THAT(verdict.notice.text,
                testing::MatchesRegex("Sorry! An Error Has Occurred: \r\n"
                                      "Error No\\.: 28\r\n"
                                      "Nature: Cannot write .*Korlith\\.INI: No space left on device\r\n"
                                      "Details:notices_test\\.cpp\r\n"
                                      "Procedure:.*TestBody.*\r\n"
                                      "Line No\\.:" +
                                      line +
                                      "\r\n\r\n"
                                      "It would be very helpful if you wrote down the \r\n"
                                      "details above when calling for assistance\\.\r\n"));
}

TEST(NoticesTest, APrinterFailureIsExplainedAndTheRunGoesOn) {
    // The phrases count in either case and with more text after them.
    for (const char* message : {"error loading printer", "ERROR ACCESSING PRINTER: the driver is gone"}) {
        const Verdict verdict = judgeFailure(Error(message));
        EXPECT_FALSE(verdict.endsProgram) << message;
        EXPECT_EQ(verdict.notice.title, "Problem");
        EXPECT_THAT(verdict.notice.text, testing::StartsWith("Korlith is unable to print\r\nTHERE ARE"));
        EXPECT_THAT(verdict.notice.text,
                    testing::EndsWith("\r\nIF NONE OF THE ABOVE WORK, CONTACT YOUR IT SUPPORT"));
    }
    // Mentioning a printer is not enough: the words stand in another order here, so neither phrase
    // is met and the program ends. A standard exception that is no Error is judged too.
    EXPECT_TRUE(judgeFailure(std::runtime_error("the printer is loading")).endsProgram);
}

TEST(NoticesTest, TheBoxesOfStartUpHaveTheirOwnWordsAndSigns) {
    EXPECT_EQ(alreadyLoaded().text,
              "Unable to Access Korlith\r\nIt is Probably Already Loaded\r\n\r\nLook on Your Taskbar");
    EXPECT_EQ(alreadyLoaded().sign, forms::Sign::None);
    EXPECT_EQ(configurationUnreadable().sign, forms::Sign::None);
    // The folder stands on a line of its own between blank lines, written just as it was passed
    // in.
    EXPECT_EQ(
        folderNotMade(WorkingFolder::Temp, "C:\\TEMP\\Korlith\\").text,
        "Unable to Create temporary folder:\r\n\r\nC:\\TEMP\\Korlith\\\r\n\r\nYou may not have sufficient access "
        "rights");
    EXPECT_EQ(folderNotMade(WorkingFolder::ProjectList, "S:\\").title, "Problem");
}

} // namespace
} // namespace korlith
