#pragma once

#include "platform/forms/desktop.h"

#include <exception>
#include <string>

// What the program tells the user when a step fails, and whether it goes on. The screens show these.

namespace korlith {

/// A message box's text, with lines separated by CR LF, its title and its sign.
struct Notice {
    std::string text;
    std::string title;
    forms::Sign sign = forms::Sign::Exclamation;
};

inline void show(forms::Desktop& desktop, const Notice& notice) {
    desktop.tell(notice.text, notice.title, notice.sign);
}

/// What the one handler does with a failure that no step expected.
struct Verdict {
    Notice notice;
    /// False only for a printer's failure: the print is abandoned and the run goes on.
    bool endsProgram = true;
};

/// Whether the failure's message begins, in any letter case, as the printer's failures do.
bool isPrinterError(std::string_view message);
/// The error box, naming the failure and its place; or, for a printer's failure, the printer advice.
Verdict judgeFailure(const std::exception& failure);
/// Why the program cannot print, and what to check.
Notice printerAdvice();

/// Another copy holds the single-instance lock.
Notice alreadyLoaded();
/// Korlith.INI exists but cannot be read; start-up goes on with the start values.
Notice configurationUnreadable();
/// A working folder that start-up could not make.
enum class WorkingFolder { ProjectList, Incoming, Temp };
Notice folderNotMade(WorkingFolder which, std::string_view folder);
/// The source file of an attachment could not be erased; the run goes on.
Notice deleteProblem();
/// A table's index was found damaged and has been rebuilt from the table; the work goes on.
Notice indexRebuilt(std::string_view tablePath);
/// Packing found these tables' indexes at odds with their rows, and rebuilt them.
Notice indexesRebuilt(const std::vector<std::string>& tableNames);

} // namespace korlith
