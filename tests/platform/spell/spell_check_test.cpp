/*
 * Works the spell checker's dialog through a driver that fills in fields and presses buttons, then
 * looks at the text and at whether the check ran to its end. The driver's start() comes back while
 * the dialog is still open, so the text and the result are kept in the fixture.
 */
#include "platform/spell/spell_check.h"

#include "support/driver.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::spell {
namespace {

/// The spell checker's dialog over the word lists of a folder, worked as a user does.
class SpellCheckTest : public testing::Test {
protected:
    SpellCheckTest() { createMissingWordLists(engine, "C:\\"); }

    void check(std::string text) {
        checked = std::move(text);
        driver.start([this] {
            ranToEnd = checkSpelling(desktop, engine, "C:\\", checked, "Checking Spelling 'Title'");
        });
    }

    test::ScratchHome home;
    table::Engine engine{home.files};
    os::Clock clock;
    // The number is of no use in itself: initialising it starts the toolkit at this point, before
    // the desktop below is made.
    int toolkit = (test::startToolkit(), 0);
    forms::Desktop desktop{home.files, clock};
    std::string checked;
    bool ranToEnd = false;
    test::Driver driver{desktop};
};

TEST_F(SpellCheckTest, ChangesAndIgnoresUnknownWordsOneByOneAndGivesTheTextBackAtTheEnd) {
    check("Teh enginer's drawing is aprooved");
    driver.expectForm("SPELLCHECK");
    EXPECT_EQ(driver.caption(), "Checking Spelling 'Title'");
    EXPECT_EQ(driver.text("Word"), "Teh");
    driver.type("ChangeTo", "The");
    driver.press("Change");
    EXPECT_EQ(driver.text("Word"), "enginer");
    EXPECT_EQ(driver.text("ChangeTo"), "engineer") << "the nearest suggestion is offered";
    // Ignoring leaves this word alone, so the final text still has enginer's between the two
    // changed words.
    driver.press("Ignore");
    EXPECT_EQ(driver.text("Word"), "aprooved");
    driver.press("Change");
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(checked, "The enginer's drawing is approved");
}

TEST_F(SpellCheckTest, CancellingLeavesTheTextAsItWas) {
    check("Teh drawing");
    // The new word is only typed, not accepted with Change, when Esc closes the dialog.
    driver.type("ChangeTo", "The");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(ranToEnd);
    EXPECT_EQ(checked, "Teh drawing");
}

TEST_F(SpellCheckTest, MissingWordListsAreReportedAndNothingChanges) {
    checked = "Teh";
    // Started directly, since check() has its folder fixed; this one has no word lists.
    driver.start([this] { ranToEnd = checkSpelling(desktop, engine, "C:\\NOWHERE\\", checked, "Check"); });
    EXPECT_EQ(driver.answer().title, "Problem");
    EXPECT_FALSE(ranToEnd);
    EXPECT_EQ(checked, "Teh");
}

} // namespace
} // namespace korlith::spell
