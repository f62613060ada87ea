#pragma once

#include "platform/os/clock.h"
#include "platform/os/file_system.h"

#include <exception>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace korlith::forms {

class Form;
class CloseRequests;
class SessionEnd;

enum class Sign { None, Exclamation, Question };
enum class Answer { Yes, No, Cancel };

/// The toolkit's start and end. One must exist before any Desktop.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    ~Application();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/// The main window and all that forms share. Whatever waits for the user throws ProgramEnd when the program
/// is ended meanwhile.
class Desktop {
public:
    Desktop(os::FileSystem& files, os::Clock& clock);
    Desktop(const Desktop&) = delete;
    ~Desktop();

    os::FileSystem& files;
    /// What F8 types: the day on which the program started.
    const Date startDate;
    DateOrder dateOrder = DateOrder::DayMonthYear;
    /// Typing inserts; otherwise it overwrites. The Insert key changes it.
    bool insertMode = true;
    /// The printer for all output; empty for the system's default.
    std::string printer;
    /// Meets every failure of an event but a Refusal, and may throw ProgramEnd. Without one, the failure
    /// closes the forms and leaves the outermost run().
    std::function<void(const std::exception&)> errorHandler;
    /// Corrects a text in place, and answers whether the check ran to its end.
    std::function<bool(std::string& text, const std::string& caption)> spellChecker;

    /// Returns after two seconds or a click.
    void showSplash();
    void showMainWindow();
    void setCaption(std::string_view caption);

    void tell(std::string_view text, std::string_view title, Sign sign = Sign::Exclamation);
    bool askYesNo(std::string_view text, std::string_view title, Sign sign = Sign::Exclamation);
    bool askOkCancel(std::string_view text, std::string_view title, Sign sign = Sign::Exclamation);
    Answer askYesNoCancel(std::string_view text, std::string_view title, Sign sign = Sign::Exclamation);
    /// Shows a notice while the work goes on, for at most that long; an empty text removes it.
    void passingNotice(std::string_view text, int seconds);
    /// Holds the work until a key is pressed or the time has passed.
    void waitingNotice(std::string_view text, int seconds);

    // Choosers take and answer path texts, and answer nothing when cancelled. `kinds` is as
    // "CSV files (*.csv)"; a folder ends in "\". A file chooser may be given its own label for the name box
    // and caption for the button that chooses.
    std::optional<std::string> chooseFile(std::string_view title, std::string_view start,
                                          std::string_view kinds, std::string_view nameLabel = {},
                                          std::string_view chooseCaption = {});
    std::optional<std::string> chooseNewFile(std::string_view title, std::string_view start,
                                             std::string_view kinds, std::string_view nameLabel = {},
                                             std::string_view chooseCaption = {});
    std::optional<std::string> chooseFolder(std::string_view title, std::string_view start);
    /// The name chosen; `printer` is left as it is.
    std::optional<std::string> choosePrinter();
    std::vector<std::string> installedPrinters() const;

    void setClipboard(std::string_view text);
    std::string clipboard() const;

    /// The window that a dialog belongs over.
    QWidget* topWindow() const;
    /// Shows a dialog modally and answers its result.
    int runDialog(QDialog& dialog);
    /// Closes every open dialog; each one's run then throws `reason`.
    void unwind(std::exception_ptr reason);

private:
    friend class Form;
    void throwIfUnwinding();
    /// Hands a failure of an event to the error handler, or unwinds with it.
    void failed(std::exception_ptr failure);
    int showBox(std::string_view text, std::string_view title, Sign sign, int buttons);
    std::optional<std::string> chooseAFile(bool isNew, std::string_view title, std::string_view start,
                                           std::string_view kinds, std::string_view nameLabel,
                                           std::string_view chooseCaption);

    std::unique_ptr<QWidget> mainWindow_, notice_;
    std::unique_ptr<CloseRequests> closeRequests_;
    std::unique_ptr<SessionEnd> sessionEnd_;
    std::vector<QDialog*> dialogs_;
    std::vector<Form*> forms_;
    std::exception_ptr unwinding_;
};

} // namespace korlith::forms
