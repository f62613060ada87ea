/*
 * Collects what a batch file prints, showing the latest line in a passing notice and the whole
 * text in a window when the batch waits for a key. The destructor clears the notice, so it goes
 * however the run ends.
 */
#include "maintenance/forms/batch_console.h"

#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace korlith::maintenance {
namespace {

class ConsoleForm : public forms::Form {
public:
    ConsoleForm(forms::Desktop& desktop, std::string_view title, std::string_view text)
        : Form(desktop, "CONSOLE", title), output_(editBox("Output", 80, 16)) {
        output_.readOnly();
        output_.setText(text);
        forms::Button& next = button("Continue", "Press any key to &continue", [this] { close(); });
        next.cancels().pressedByAnyKey();
        setContent(forms::column({output_, forms::row({forms::stretch(), next})}));
        next.focus();
    }

private:
    forms::EditBox& output_;
};

} // namespace

BatchConsole::~BatchConsole() {
    desktop_.passingNotice({}, 0);
}

void BatchConsole::write(std::string_view text) {
    if (text.empty())
        return;
    // Text is joined before it is split, so a line that arrives in pieces, such as "Cop" and then
    // "ied", shows whole.
    text_ += text;
    const std::vector<std::string> lines = splitLines(text_);
    if (!lines.empty())
        desktop_.passingNotice(lines.back(), 60);
}

void BatchConsole::waitForKey() {
    desktop_.passingNotice({}, 0);
    // The window gets everything written so far, with each "\n" widened to "\r\n" for the edit
    // box; run() holds the batch until it closes.
    ConsoleForm(desktop_, title_, replaceAll(text_, "\n", "\r\n")).run();
}

} // namespace korlith::maintenance
