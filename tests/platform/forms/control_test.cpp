/*
 * Checks text boxes, tab order and window size on a small form driven as a user would. The form
 * runs from SetUp on and waits for input, while each test presses its buttons and reads the
 * controls through the driver. A test passes its own step into the form through the action, which
 * the Act button carries out on the Number box.
 */
#include "platform/forms/form.h"

#include "support/driver.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::forms {
namespace {

/// A box, a button that Tab passes over, a button that acts on the box, and a part shown on request.
class BoxForm : public Form {
public:
    // The controls already exist here, since the members below are made before this body runs. The
    // group is hidden before the form is first shown, so the first size leaves it out.
    explicit BoxForm(Desktop& desktop) : Form(desktop, "BOXES", "Boxes") {
        check_.leaveTabOrder();
        more_.holding(column({textBox("Extra", 30), textBox("Other", 30)}));
        setContent(column({row({number_, check_}), title_, more_, row({act_, show_, hide_, quitButton()})}));
        more_.setVisible(false);
    }

    // Has to be set before Act is pressed, since calling an empty function throws.
    std::function<void(TextBox&)> action;

private:
    TextBox& number_ = textBox("Number", 10);
    Button& check_ = button("Check", "&Check", [] {});
    TextBox& title_ = textBox("Title", 40);
    Group& more_ = group("More");
    // The focus is moved first, so that the cursor or selection set by the action is what the next
    // key meets.
    Button& act_ = button("Act", "&Act", [this] {
        number_.focus();
        action(number_);
    });
    // Adapts the height alone, so the width stays as it was; hiding fits the window to its content
    // again.
    Button& show_ = button("Show", "S&how", [this] {
        more_.setVisible(true);
        fitHeight();
    });
    Button& hide_ = button("Hide", "H&ide", [this] {
        more_.setVisible(false);
        fitContent();
    });
};

// The members are made in this order because each needs earlier ones: the toolkit must run before
// there is a desktop, and the form and driver both take the desktop.
class ControlTest : public testing::Test {
protected:
    struct Toolkit {
        Toolkit() { test::startToolkit(); }
    } toolkit;
    test::ScratchHome home;
    os::Clock clock;
    Desktop desktop{home.files, clock};
    BoxForm form{desktop};
    test::Driver driver{desktop};

    void SetUp() override {
        driver.start([this] { form.run(); });
    }
};

// Typing Z into S-200 tells where the cursor was: Z alone means that all was selected, ZS-200 the
// start and S-200Z the end. The last case shows that moving to the end drops the selection, or the
// text would be replaced.
TEST_F(ControlTest, TypingGoesWhereTheCursorWasPutOrOverTheSelection) {
    const struct {
        std::function<void(TextBox&)> action;
        std::string typed;
    } cases[] = {
        {[](TextBox& box) { box.selectAll(); }, "Z"},
        {[](TextBox& box) { box.cursorToStart(); }, "ZS-200"},
        {[](TextBox& box) {
             box.cursorToStart();
             box.cursorToEnd();
         },
         "S-200Z"},
        {[](TextBox& box) {
             box.selectAll();
             box.cursorToEnd();
         },
         "S-200Z"},
    };
    for (const auto& each : cases) {
        driver.type("Number", "S-200");
        form.action = each.action;
        driver.press("Act");
        EXPECT_EQ(driver.focused(), "Number");
        driver.keys("Z");
        EXPECT_EQ(driver.text("Number"), each.typed);
    }
}

// Check stands between Number and Title in the layout, so both directions have to step over it.
TEST_F(ControlTest, TabPassesOverAControlLeftOutOfTheTabOrder) {
    driver.focus("Number");
    driver.key("Tab");
    EXPECT_EQ(driver.focused(), "Title");
    driver.key("Shift+Tab");
    EXPECT_EQ(driver.focused(), "Number");
}

TEST_F(ControlTest, TheWindowFitsWhatItShowsNow) {
    // A copy of the size, which therefore stays at the first value while the window grows and
    // shrinks back.
    const QSize shown = driver.frontWindow().size();
    driver.press("Show");
    EXPECT_EQ(driver.frontWindow().width(), shown.width());
    EXPECT_GT(driver.frontWindow().height(), shown.height());
    driver.press("Hide");
    EXPECT_EQ(driver.frontWindow().size(), shown);
}

} // namespace
} // namespace korlith::forms
