#pragma once

#include "platform/batch/processor.h"
#include "platform/forms/desktop.h"

namespace korlith::maintenance {

/// The console window of a batch file: its lines show in a notice while it runs, and at each "Pause" the
/// window `CONSOLE` shows all that it has said and waits until the user goes on.
class BatchConsole : public batch::Console {
public:
    BatchConsole(forms::Desktop& desktop, std::string title) : desktop_(desktop), title_(std::move(title)) {}
    BatchConsole(const BatchConsole&) = delete;
    ~BatchConsole() override;

    void write(std::string_view text) override;
    void waitForKey() override;

private:
    forms::Desktop& desktop_;
    std::string title_;
    std::string text_;
};

} // namespace korlith::maintenance
