/*
 * Puts a button's work through a spell of held input, with keys typed before and during it. The
 * form notes each answer about Esc in a vector, which the test compares once the notice is gone
 * and the form is back.
 */
#include "platform/forms/held_input.h"

#include "platform/forms/form.h"
#include "support/driver.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::forms {
namespace {

/// A run of work that keeps the screen alive while it holds the input, then asks the user to wait.
class RunForm : public Form {
public:
    explicit RunForm(Desktop& desktop) : Form(desktop, "RUN", "Run") {
        setContent(column({box_, row({run_, quitButton()})}));
    }

    std::vector<bool> escapes;

private:
    void work() {
        HeldInput held;
        held.keepAlive();
        // Asking uses up a noted Esc: the one typed ahead makes this true and the next call false.
        // The Esc pressed in the notice makes the third true.
        escapes.push_back(held.escaped());
        escapes.push_back(held.escaped());
        held.waitingNotice(desktop(), "The store did not answer", 20);
        escapes.push_back(held.escaped());
    }

    TextBox& box_ = textBox("Box", 10);
    Button& run_ = button("Run", "&Run", [this] { work(); });
};

TEST(HeldInput, KeysReachOnlyTheWaitingNoticeAndEachEscIsNotedOnce) {
    test::startToolkit();
    test::ScratchHome home;
    os::Clock clock;
    Desktop desktop(home.files, clock);
    RunForm form(desktop);
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });
    driver.focus("Box");
    // Box has the focus, so this X would show there if held keys were passed on afterwards.
    driver.keyAhead("X");
    driver.keyAhead("Esc");
    driver.press("Run");
    driver.expectForm("Notice");
    driver.key("Esc");
    driver.expectForm("RUN");
    EXPECT_THAT(form.escapes, testing::ElementsAre(true, false, true));
    EXPECT_EQ(driver.text("Box"), "");
}

} // namespace
} // namespace korlith::forms
