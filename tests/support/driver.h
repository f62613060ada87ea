#pragma once

#include "platform/forms/desktop.h"

namespace korlith::test {

/// Makes sure that the toolkit runs, off screen. Call it before making a Desktop.
void startToolkit();

struct BoxText {
    std::string title;
    /// Its lines end in "\n".
    std::string text;
};

/// Works the real forms as a user does. Each step returns when the program waits for the user again.
/// A step that cannot be taken throws, saying what is on the screen, and so fails the test.
///
/// Controls are those of the front form, found by object name or by caption without its "&".
/// The program waits when it has nothing more to do until the user acts; the driver never waits for time
/// to pass. Every form that it meets must fit 1280 x 720. With KORLITH_PICTURES set to a folder, a
/// picture of each form is saved there, and of a preview also the whole printout as a PDF named as its
/// layout is. Declare it after the forms that the program runs, so that it ends the
/// program before they go.
class Driver {
public:
    explicit Driver(forms::Desktop& desktop);
    Driver(const Driver&) = delete;
    /// Ends the program if it is still running.
    ~Driver();

    /// Runs `program` until it first waits. What it throws, but ProgramEnd, is thrown from the step.
    void start(std::function<void()> program);
    /// Whether it has returned or ended, and whether that was by ProgramEnd.
    bool finished() const;
    bool programEnded() const;

    /// The object name of the front window: "MessageBox", "Chooser" or "Notice" for those; empty for none.
    std::string front() const;
    void expectForm(std::string_view name) const;

    /// Clicks a button, a check box, an option or a page's tab.
    void press(std::string_view control);
    /// Moves into a box and types over its text.
    void type(std::string_view control, std::string_view text);
    void focus(std::string_view control);
    /// Types where the focus is.
    void keys(std::string_view text);
    /// One key: "Tab", "Return", "Esc", "F7", "Alt+S".
    void key(std::string_view name);
    /// A key typed ahead, which the program reads when it next looks at the keyboard, as during a long run.
    void keyAhead(std::string_view name);
    /// Picks the entry of a combo box's list whose value or description contains `entry`.
    void pick(std::string_view control, std::string_view entry);
    /// Right-clicks a box and chooses an entry of its menu, such as "Spellcheck".
    void menu(std::string_view control, std::string_view entry);
    /// Chooses an entry of the pop-up menu in front.
    void chooseFromMenu(std::string_view entry);
    /// Presses a button ("OK", "Yes", "No", "Cancel") of the message box in front.
    BoxText answer(std::string_view button = "OK");
    /// Answers the file or folder chooser with a path text; an empty one cancels it.
    void choose(std::string_view path);
    /// Prints from the print dialog in front, after ticking its choice of pages ("printAll", "printRange",
    /// "printCurrentPage") and setting its spin boxes ("from", "to", "copies") as given.
    void printFromDialog(std::string_view pages = "printAll",
                         const std::vector<std::pair<std::string, int>>& numbers = {});
    /// Presses the button, which previews a report, and quits the preview; answers the layout that it ran, as
    /// the preview's caption names it.
    std::string previewedLayout(std::string_view button);

    std::string text(std::string_view control) const;
    bool isChecked(std::string_view control) const;
    bool isEnabled(std::string_view control) const;
    bool isVisible(std::string_view control) const;
    /// The object name of the control that has the focus.
    std::string focused() const;
    std::string caption() const;

    // For steps of other kinds.
    QWidget& frontWindow() const;
    QWidget& find(std::string_view control) const;
    /// As find(), but the control must be visible and enabled.
    QWidget& usable(std::string_view control) const;
    /// Runs `action` as an event of the program.
    void perform(std::function<void()> action);
    [[noreturn]] void fail(const std::string& problem) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace korlith::test
